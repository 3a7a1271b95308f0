/*
 * Keeps tweens as pooled records addressed by index and generation, and moves the top-level ones
 * once a frame. Update walks active_, Advance adds the frame time and passes the new position to
 * GoTo, and the returned status decides whether the record stays, is dropped silently or finishes
 * with its callback. Callbacks can end, rewind or create tweens in the middle of this, so ids are
 * looked up again, an epoch marks playbacks that were overtaken, and active_ loses entries only at
 * the end of Update. Sequence children stay in the pool and are reached through their parent.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_property.h"

namespace engine::tween {

using detail::TweenRecord;

namespace {

// Matches the object itself or, when the ref points at a component, that component's owner. A ref
// that yields null matches nothing.
bool RefInvolves(const Ref<Object>& ref, const Object& object) {
    const Object* pointed = ref.Get();
    if (pointed == nullptr) {
        return false;
    }
    if (pointed == &object) {
        return true;
    }
    const auto* component = dynamic_cast<const Component*>(pointed);
    return component != nullptr && &component->Owner() == &object;
}

}  // namespace

// phaseConnection_ is the last member, so Update is registered once pool_ and active_ exist, and
// the connection is destroyed before them.
TweenManager::TweenManager(Runtime& runtime)
    : runtime_(runtime),
      phaseConnection_(runtime_.Phases().Add(FramePhase::Tweens, [this] { Update(); })) {}

TweenManager::~TweenManager() = default;

TweenId TweenManager::Create() {
    const std::uint32_t index = pool_.Acquire();
    const TweenId id{index, pool_.At(index).generation};
    Activate(id);
    return id;
}

TweenId TweenManager::CreateSequence() {
    const TweenId id = Create();
    TweenRecord& record = pool_.At(id.index);
    record.isSequence = true;
    record.Extras();
    return id;
}

void TweenManager::Activate(TweenId id) {
    active_.push_back(id);
}

// The generation check keeps an old id from reaching a later tween that was given the same slot.
TweenRecord* TweenManager::Find(TweenId id) {
    if (!pool_.Contains(id.index)) {
        return nullptr;
    }
    TweenRecord& record = pool_.At(id.index);
    return record.alive && record.generation == id.generation ? &record : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

TweenRecord* TweenManager::FindTopLevel(TweenId id) {
    TweenRecord* record = Find(id);
    return record != nullptr && record->parent == detail::kNoParent ? record : nullptr;
}

TweenRecord* TweenManager::Editable(TweenId id) {
    return FindTopLevel(id);
}

// False once the root has ended or its epoch has moved on. A playback begun at epoch 4 is outdated
// as soon as a callback calls Rewind, which makes it 5.
bool TweenManager::StillCurrent(const Root& root) const {
    const TweenRecord* record = Find(root.id);
    return record != nullptr && record->epoch == root.epoch;
}

// A tween still waiting in its delay has no captured start value and so counts as not started.
bool TweenManager::Started(const TweenRecord& record) const {
    return record.isSequence ? record.sealed : record.captured;
}

bool TweenManager::TargetsAlive(const TweenRecord& record) const {
    if (detail::NeedsTarget(record) && !record.target) {
        return false;
    }
    // The linked flag tells a tween that was never tied to an object from one whose tied object is
    // gone; both have an empty link.
    return !record.linked || static_cast<bool>(record.link);
}

bool TweenManager::IsActive(TweenId id) const {
    const TweenRecord* record = Find(id);
    return record != nullptr && TargetsAlive(*record);
}

bool TweenManager::IsPlaying(TweenId id) const {
    const TweenRecord* record = Find(id);
    return record != nullptr && record->parent == detail::kNoParent && record->playing &&
           TargetsAlive(*record);
}

void TweenManager::Kill(TweenId id, bool complete) {
    // Drop goes by index alone, so an outdated id has to be turned away here or it would end the
    // slot's present tween.
    if (FindTopLevel(id) == nullptr) {
        return;
    }
    if (complete) {
        Complete(id);
    } else {
        Drop(id.index);
    }
}

void TweenManager::Complete(TweenId id) {
    TweenRecord* record = FindTopLevel(id);
    if (record == nullptr) {
        return;
    }
    // Raising the epoch outdates a playback of this tween that may be running further up the
    // stack, for example when a setter calls Complete.
    const Root root{id, ++record->epoch};
    switch (PlayToEnd(id.index, root)) {
        case Status::TargetLost:
            Drop(id.index);
            return;
        // Something called during the playback ended or reset the tween, so the slot is no longer
        // this call's to finish.
        case Status::Aborted:
            return;
        case Status::Running:
        case Status::ReachedEnd:
            FinishAndDrop(id);
            return;
    }
}

void TweenManager::Rewind(TweenId id) {
    TweenRecord* record = FindTopLevel(id);
    if (record == nullptr) {
        return;
    }
    record->elapsed = 0.0;
    // The new epoch keeps a playback in progress from carrying on with its old position after the
    // reset.
    ResetToStart(id.index, Root{id, ++record->epoch});
}

void TweenManager::Restart(TweenId id) {
    Rewind(id);
    SetPlaying(id, true);
}

void TweenManager::SetPlaying(TweenId id, bool playing) {
    if (TweenRecord* record = FindTopLevel(id)) {
        record->playing = playing;
    }
}

void TweenManager::Drop(std::uint32_t index) {
    TweenRecord& record = pool_.At(index);
    if (!record.alive) {
        return;
    }
    if (record.isSequence && record.extras) {
        // Children go with their sequence, nested sequences included, since nothing else would
        // release them. The alive check above makes a second Drop of the same slot do nothing.
        for (const detail::SequenceChild& child : record.extras->children) {
            Drop(child.id.index);
        }
    }
    pool_.Release(index);
    // The id stays in active_ until Update removes it, because a loop over active_ may be running
    // now.
    activeDirty_ = true;
}

void TweenManager::FinishAndDrop(TweenId id) {
    TweenRecord& record = pool_.At(id.index);
    // The callback is moved out before the record is released and runs last, so it already sees
    // the tween as ended and may make new ones.
    std::function<void()> done = std::move(record.onDone);
    Drop(id.index);
    if (done) {
        CallDone(done);
    }
}

void TweenManager::CallDone(const std::function<void()>& done) const {
    // An exception that got out of here would cut short the Update pass and leave the remaining
    // tweens unmoved this frame.
    try {
        done();
    } catch (const std::exception& error) {
        runtime_.Log().Exception(error);
    } catch (...) {
        runtime_.Log().Write(LogType::Exception, "A tween callback threw a non-standard exception");
    }
}

float TweenManager::TimeOrZero(std::string_view what, float seconds) const {
    if (!AcceptNumber(runtime_.Log(), {"Tween", {}}, what, seconds)) {
        return 0.0f;
    }
    return std::max(seconds, 0.0f);
}

void TweenManager::LogMisuse(const char* message) const {
    runtime_.Log().Error(std::string("Tween: ") + message);
}

// Every check comes before the first change, so a refused call leaves both tweens as they were.
// With children of length 2, then 3 placed WithPrevious, then 1 placed AtEnd, the starts are 0, 0
// and 3 and the duration grows to 2, 3 and 4.
void TweenManager::AddChild(TweenId sequence, TweenId child, Placement placement, float time) {
    TweenRecord* parent = FindTopLevel(sequence);
    TweenRecord* nested = FindTopLevel(child);
    if (parent == nullptr || !parent->isSequence) {
        LogMisuse("tweens can only be added to a sequence that has not ended");
        return;
    }
    if (Started(*parent)) {
        LogMisuse("a sequence takes no more tweens once it has started");
        return;
    }
    // A nested tween is not top-level and is refused, so a tween has one parent at most and
    // sequences cannot form a cycle.
    if (nested == nullptr || child == sequence) {
        LogMisuse("only a top-level tween that has not ended can be added to a sequence");
        return;
    }
    if (Started(*nested)) {
        LogMisuse("a tween that has already started cannot be added to a sequence");
        return;
    }
    // From here on Editable returns null for the child, so its settings cannot change and the
    // length stored below stays right.
    nested->parent = sequence.index;
    // The child's own entry in active_ has to go, as the sequence drives it now.
    activeDirty_ = true;
    detail::TweenExtras& extras = parent->Extras();
    float start = TimeOrZero("time", time);
    if (placement == Placement::AtEnd) {
        start = parent->duration;
    } else if (placement == Placement::WithPrevious) {
        start = extras.lastChildStart;
    }
    const float length = FullLength(*nested);
    extras.children.push_back({child, start, length, false});
    extras.lastChildStart = start;
    parent->duration = std::max(parent->duration, start + length);
}

void TweenManager::AddGap(TweenId sequence, float seconds) {
    TweenRecord* parent = FindTopLevel(sequence);
    if (parent == nullptr || !parent->isSequence || Started(*parent)) {
        LogMisuse("a gap can only be added to a sequence that has not started");
        return;
    }
    // Only the end moves; lastChildStart stays, so a WithPrevious after a gap still lines up with
    // the child before it.
    parent->duration += TimeOrZero("gap", seconds);
}

void TweenManager::AddCallback(TweenId sequence, std::function<void()> callback,
                               Placement placement, float time) {
    TweenRecord* parent = FindTopLevel(sequence);
    if (parent == nullptr || !parent->isSequence || Started(*parent)) {
        LogMisuse("a callback can only be added to a sequence that has not started");
        return;
    }
    // Acquired only after the checks, so a refused call takes no slot. The record is not put in
    // active_; it is a child whose onDone is the call.
    const std::uint32_t index = pool_.Acquire();
    TweenRecord& call = pool_.At(index);
    call.onDone = std::move(callback);
    AddChild(sequence, TweenId{index, call.generation}, placement, time);
}

template <class Action>
int TweenManager::ForEachTweenOf(const Object& object, Action action) {
    int count = 0;
    // The action may run callbacks that append to active_. The fixed count leaves those tweens
    // out, and indexing with a copied id survives a reallocation.
    const std::size_t existing = active_.size();
    for (std::size_t i = 0; i < existing; ++i) {
        const TweenId id = active_[i];
        if (FindTopLevel(id) != nullptr && Involves(id.index, object)) {
            ++count;
            action(id);
        }
    }
    return count;
}

int TweenManager::KillTweensOf(const Object& object, bool complete) {
    return ForEachTweenOf(object, [&](TweenId id) { Kill(id, complete); });
}

int TweenManager::RewindTweensOf(const Object& object) {
    return ForEachTweenOf(object, [&](TweenId id) { Rewind(id); });
}

bool TweenManager::Involves(std::uint32_t index, const Object& object) const {
    const TweenRecord& record = pool_.At(index);
    if (RefInvolves(record.target, object) || RefInvolves(record.link, object)) {
        return true;
    }
    if (record.isSequence && record.extras) {
        // A sequence is involved as soon as one tween at any depth is, and ForEachTweenOf then
        // acts on the whole sequence once.
        for (const detail::SequenceChild& child : record.extras->children) {
            if (Involves(child.id.index, object)) {
                return true;
            }
        }
    }
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [this](TweenId id) {
            // active_ can still hold ended or newly nested ids until the next cleanup, so its size
            // would count too many.
            const TweenRecord* record = Find(id);
            return record != nullptr && record->parent == detail::kNoParent &&
                   TargetsAlive(*record);
        }));
}

void TweenManager::Update() {
    const Time& time = runtime_.Clock();
    const float scaled = time.DeltaTime();
    const float unscaled = time.UnscaledDeltaTime();
    // Tweens made by callbacks during this pass are appended and wait for the next frame.
    const std::size_t existing = active_.size();
    for (std::size_t i = 0; i < existing; ++i) {
        const TweenId id = active_[i];
        // Looked up afresh for each entry, since an earlier tween's callback in this pass may have
        // ended or nested this one.
        const TweenRecord* record = FindTopLevel(id);
        if (record == nullptr) {
            continue;
        }
        if (record->playing) {
            Advance(id, record->unscaled ? unscaled : scaled);
        } else if (!TargetsAlive(*record)) {
            // A paused tween never reaches the write that would find its target gone.
            Drop(id.index);
        }
    }
    if (activeDirty_) {
        // Removes ended and nested ids together, after the loop, so that the indices above stay
        // valid during the pass.
        std::erase_if(active_, [this](TweenId id) { return FindTopLevel(id) == nullptr; });
        activeDirty_ = false;
    }
    pool_.Recycle();
}

void TweenManager::Advance(TweenId id, float deltaTime) {
    TweenRecord& record = pool_.At(id.index);
    record.elapsed += deltaTime;
    // Takes the epoch as it stands without raising it; a Rewind or Complete during GoTo then shows
    // up as a difference.
    const Root root{id, record.epoch};
    switch (GoTo(id.index, record.elapsed, root)) {
        case Status::ReachedEnd:
            FinishAndDrop(id);
            return;
        case Status::TargetLost:
            Drop(id.index);
            return;
        case Status::Running:
        // An aborted playback needs nothing more: whatever overtook it has already put the tween
        // in its new state.
        case Status::Aborted:
            return;
    }
}

}  // namespace engine::tween
