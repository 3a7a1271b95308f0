// How a tween or a sequence moves to a point of its timeline. A leaf is stateless apart from its
// captured start: any time gives its value. A sequence moves a playhead over its children, in
// their order when moving forwards and in reverse order when moving backwards, so the child
// written last is the one whose value should win.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_motion.h"
#include "engine/tween/tween_property.h"

namespace engine::tween {

using detail::TweenRecord;

namespace {

// A time past the end of any tween that has one: it lands exactly on the end value without
// float sums of delays and durations falling a hair short.
constexpr double kPastTheEnd = std::numeric_limits<double>::infinity();

// Past 2^53 a double no longer tells whole loops apart, so counting stops there; the bound is
// even, which keeps a yoyo's direction.
constexpr double kMaxLoopCount = 9007199254740992.0;

// The whole loops in `cycles` (not negative), without overflowing for an endless tween with a
// tiny duration that has run for a long time.
std::int64_t WholeLoops(double cycles) {
    return static_cast<std::int64_t>(std::min(std::floor(cycles), kMaxLoopCount));
}

bool IsReversed(const TweenRecord& record, std::int64_t loop) {
    return record.loopMode == LoopMode::Yoyo && loop % 2 == 1;
}

double LoopEnd(const TweenRecord& record, std::int64_t loop) {
    return IsReversed(record, loop) ? 0.0 : record.duration;
}

// The loop an endless tween is in at its current time.
std::int64_t CurrentLoop(const TweenRecord& record) {
    const double t = record.elapsed - record.delay;
    return t <= 0.0 ? 0 : WholeLoops(t / record.duration);
}

}  // namespace

int TweenManager::EffectiveLoops(const TweenRecord& record) const {
    if (record.duration <= 0.0f) {
        return 1;
    }
    if (record.parent != detail::kNoParent && (record.loops < 0 || record.isSequence)) {
        return 1;
    }
    return record.loops < 0 ? kEndlessLoops : std::max(record.loops, 1);
}

float TweenManager::FullLength(const TweenRecord& record) const {
    const int loops = EffectiveLoops(record);
    return loops < 0 ? std::numeric_limits<float>::infinity()
                     : record.delay + record.duration * static_cast<float>(loops);
}

bool TweenManager::Capture(TweenRecord& record, Object* target, const Root& root) {
    if (record.captured) {
        return true;
    }
    record.captured = true;
    detail::CaptureStart(record, target);
    return !detail::RunsUserCode(record) || StillCurrent(root);
}

TweenManager::Status TweenManager::GoTo(std::uint32_t index, double time, const Root& root) {
    return pool_.At(index).isSequence ? SequenceGoTo(index, time, root)
                                      : LeafGoTo(index, time, root);
}

TweenManager::Status TweenManager::LeafGoTo(std::uint32_t index, double time, const Root& root) {
    TweenRecord& record = pool_.At(index);
    Object* target = record.target.Get();
    if ((target == nullptr && detail::NeedsTarget(record)) || (record.linked && !record.link)) {
        return Status::TargetLost;
    }
    const double t = time - record.delay;
    // Waiting out its delay, it writes only to go back to its start after having moved.
    if (t < 0.0 && (!record.captured || record.playhead == detail::kUnplayed)) {
        return Status::Running;
    }
    if (!Capture(record, target, root)) {
        return Status::Aborted;
    }
    const bool userCode = detail::RunsUserCode(record);
    const int loops = EffectiveLoops(record);
    std::int64_t loop = 0;
    double progress = 1.0;
    double sample = t;
    bool reachedEnd = false;
    if (t < 0.0) {
        sample = detail::kAtStart;
    } else if (record.duration <= 0.0f) {
        reachedEnd = true;
        sample = 0.0;
    } else if (loops > 0 && t >= static_cast<double>(record.duration) * loops) {
        loop = loops - 1;
        reachedEnd = true;
        sample = static_cast<double>(record.duration) * loops;
    } else {
        const double cycles = t / record.duration;
        loop = WholeLoops(cycles);
        // The division may round up onto the end of the last loop.
        if (loops > 0) {
            loop = std::min<std::int64_t>(loop, loops - 1);
        }
        progress = std::min(cycles - static_cast<double>(loop), 1.0);
    }
    if (sample == record.playhead) {
        return reachedEnd ? Status::ReachedEnd : Status::Running;
    }
    record.playhead = sample;
    detail::WriteProperty(
        record, target,
        t < 0.0 ? record.from : detail::Evaluate(record, loop, static_cast<float>(progress)));
    if (userCode && !StillCurrent(root)) {
        return Status::Aborted;
    }
    return reachedEnd ? Status::ReachedEnd : Status::Running;
}

TweenManager::Status TweenManager::SequenceGoTo(std::uint32_t index, double time,
                                                const Root& root) {
    TweenRecord& record = pool_.At(index);
    if (record.linked && !record.link) {
        return Status::TargetLost;
    }
    const double t = time - record.delay;
    if (t < 0.0) {
        return record.playhead > 0.0 ? MovePlayhead(index, 0.0, root) : Status::Running;
    }
    const double length = record.duration;
    if (length <= 0.0) {
        const Status status = MovePlayhead(index, 0.0, root);
        return status == Status::Running ? Status::ReachedEnd : status;
    }
    const int loops = EffectiveLoops(record);
    const bool reachedEnd = loops > 0 && t >= length * loops;
    std::int64_t loop = reachedEnd ? loops - 1 : WholeLoops(t / length);
    if (loops > 0) {
        loop = std::min<std::int64_t>(loop, loops - 1);
    }
    const double inLoop =
        reachedEnd ? length : std::min(t - length * static_cast<double>(loop), length);
    while (record.loopIndex < loop) {
        const Status status = MovePlayhead(index, LoopEnd(record, record.loopIndex), root);
        if (status != Status::Running) {
            return status;
        }
        std::int64_t next = record.loopIndex + 1;
        // Whole loops that fit into one frame more than twice are skipped in pairs, which keeps
        // a yoyo's direction.
        if (loop - next > 2) {
            next += (loop - next - 1) / 2 * 2;
        }
        if (record.loopMode != LoopMode::Yoyo && !ResetToStart(index, root)) {
            return Status::Aborted;
        }
        record.loopIndex = next;
    }
    const Status status =
        MovePlayhead(index, IsReversed(record, loop) ? length - inLoop : inLoop, root);
    if (status != Status::Running) {
        return status;
    }
    return reachedEnd ? Status::ReachedEnd : Status::Running;
}

TweenManager::Status TweenManager::MovePlayhead(std::uint32_t index, double position,
                                                const Root& root) {
    TweenRecord& record = pool_.At(index);
    // Before any user code runs: children added from inside the playback would move the list.
    record.sealed = true;
    if (position == record.playhead) {
        return Status::Running;
    }
    const bool forward = position > record.playhead;
    const std::size_t count = record.extras->children.size();
    // A child is looked up afresh after every call into user code, which must not be able to
    // leave a dangling reference behind.
    const auto childAt = [&record](std::size_t at) -> detail::SequenceChild& {
        return record.extras->children[at];
    };
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t at = forward ? step : count - 1 - step;
        const detail::SequenceChild child = childAt(at);
        const double raw = position - child.start;
        // A child not reached yet is left alone; going backwards, one played in this pass is
        // put back to its start.
        if (raw < 0.0 && (forward || pool_.At(child.id.index).playhead == detail::kUnplayed)) {
            childAt(at).finished = false;
            continue;
        }
        const double local = raw >= child.length ? kPastTheEnd : std::max(raw, 0.0);
        const Status status = GoTo(child.id.index, local, root);
        if (status == Status::TargetLost || status == Status::Aborted) {
            return status;
        }
        if (status != Status::ReachedEnd) {
            childAt(at).finished = false;
        } else if (forward && !childAt(at).finished) {
            childAt(at).finished = true;
            // Called in place: an ended record keeps its callback until the frame's playback
            // is over.
            if (const auto& done = pool_.At(child.id.index).onDone) {
                CallDone(done);
                if (!StillCurrent(root)) {
                    return Status::Aborted;
                }
            }
        }
    }
    record.playhead = position;
    return Status::Running;
}

TweenManager::Status TweenManager::PlayToEnd(std::uint32_t index, const Root& root) {
    TweenRecord& record = pool_.At(index);
    const int loops = EffectiveLoops(record);
    if (loops > 0) {
        return GoTo(index, kPastTheEnd, root);
    }
    if (record.isSequence) {
        if (record.linked && !record.link) {
            return Status::TargetLost;
        }
        return MovePlayhead(index, LoopEnd(record, record.loopIndex), root);
    }
    if (!TargetsAlive(record)) {
        return Status::TargetLost;
    }
    Object* target = record.target.Get();
    if (!Capture(record, target, root)) {
        return Status::Aborted;
    }
    record.playhead = record.elapsed - record.delay;
    detail::WriteProperty(record, target, detail::Evaluate(record, CurrentLoop(record), 1.0f));
    if (detail::RunsUserCode(record) && !StillCurrent(root)) {
        return Status::Aborted;
    }
    return Status::ReachedEnd;
}

bool TweenManager::ResetToStart(std::uint32_t index, const Root& root) {
    TweenRecord& record = pool_.At(index);
    if (record.isSequence) {
        record.sealed = true;
        // Backwards, so the first child's start values are the ones left; indexed afresh after
        // each reset, which runs user code.
        for (std::size_t at = record.extras->children.size(); at-- > 0;) {
            if (!ResetToStart(record.extras->children[at].id.index, root)) {
                return false;
            }
            record.extras->children[at].finished = false;
        }
        record.playhead = detail::kUnplayed;
        record.loopIndex = 0;
        return true;
    }
    const bool written = record.playhead != detail::kUnplayed;
    record.playhead = detail::kUnplayed;
    if (!record.captured || !written || !TargetsAlive(record)) {
        return true;
    }
    detail::WriteProperty(record, record.target.Get(), record.from);
    return !detail::RunsUserCode(record) || StillCurrent(root);
}

}  // namespace engine::tween
