#pragma once

#include <algorithm>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

// A light, copyable reference to a tween or a sequence of its Runtime's TweenManager. Once the
// tween has ended (completed, killed, or its target destroyed) every operation does nothing and
// IsActive is false; a default handle refers to no tween. A handle is valid for the life of its
// Runtime.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager& manager, TweenId id) : manager_(&manager), id_(id) {}

    TweenManager* Manager() const { return manager_; }
    TweenId Id() const { return id_; }

    bool IsActive() const { return manager_ != nullptr && manager_->IsActive(id_); }
    // Active and not paused.
    bool IsPlaying() const { return manager_ != nullptr && manager_->IsPlaying(id_); }
    // Ends the tween; with `complete` it first jumps to its end value and runs its done callback.
    void Kill(bool complete = false) const;
    void Complete() const;
    // Start values back, time back to 0 (delays are waited again); the play state is kept.
    void Rewind() const;
    // Rewind, then play.
    void Restart() const;
    void Pause() const;
    void Play() const;

protected:
    detail::TweenRecord* Editable() const {
        return manager_ != nullptr ? manager_->Editable(id_) : nullptr;
    }

    TweenManager* manager_ = nullptr;
    TweenId id_;
};

// Settings common to tweens and sequences. Each returns the handle, so they chain; set them
// right after making the tween. They do nothing on an ended tween or one inside a sequence.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Waits this long, once, before the start value is read and the tween moves.
    Self WithDelay(float seconds) const {
        if (detail::TweenRecord* record = Editable()) {
            record->delay = Manager()->TimeOrZero("delay", seconds);
        }
        return AsSelf();
    }
    // `count` plays in all (0 counts as 1), or kEndlessLoops.
    Self WithLoops(int count, LoopMode mode = LoopMode::Restart) const {
        if (detail::TweenRecord* record = Editable()) {
            record->loops = count < 0 ? kEndlessLoops : std::max(count, 1);
            record->loopMode = mode;
        }
        return AsSelf();
    }
    // Advances by the unscaled frame time, so it moves even while the time scale is 0.
    Self WithUnscaledTime(bool unscaled = true) const {
        if (detail::TweenRecord* record = Editable()) {
            record->unscaled = unscaled;
        }
        return AsSelf();
    }
    // Ties the tween's life to `object` as well: when it is destroyed the tween ends silently,
    // and KillTweensOf(object) finds the tween.
    Self TiedTo(Object& object) const {
        if (detail::TweenRecord* record = Editable()) {
            record->link = Ref<Object>(&object);
            record->linked = true;
        }
        return AsSelf();
    }
    // Runs when the tween reaches its end or is completed; not when it is killed without
    // completion or loses its target.
    Self OnDone(std::function<void()> callback) const {
        if (detail::TweenRecord* record = Editable()) {
            record->onDone = std::move(callback);
        }
        return AsSelf();
    }

private:
    Self AsSelf() const { return static_cast<const Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;

    // Replaces the default ease (kDefaultEase) and any curve.
    Tween WithEase(Ease ease) const;
    // A curve instead of a named ease.
    Tween WithCurve(EaseCurve curve) const;
    // The end value counts from the start value: a move by an offset, a turn by an angle.
    Tween Relative(bool relative = true) const;
};

// Tweens on one timeline. Build it right after making it, before it first moves; a tween put
// into it must not have moved yet either.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;

    // At the current end of the timeline.
    Sequence Then(const TweenHandle& tween) const;
    // At the same time as the tween placed last.
    Sequence With(const TweenHandle& tween) const;
    // At `time` seconds from the sequence's start (after its own delay).
    Sequence At(float time, const TweenHandle& tween) const;
    // Lengthens the timeline by `seconds` of nothing.
    Sequence Gap(float seconds) const;
    // A call at the current end of the timeline, or at `time`. Calls run when the playhead
    // passes them going forwards.
    Sequence ThenCall(std::function<void()> callback) const;
    Sequence CallAt(float time, std::function<void()> callback) const;

private:
    Sequence Place(const TweenHandle& tween, TweenManager::Placement placement, float time) const;
};

}  // namespace engine::tween
