// How a tween or a sequence moves to a point of its timeline. A leaf is stateless apart from its
// captured start: any time gives its value. A sequence moves a playhead over its children, in
// their order when moving forwards and in reverse order when moving backwards, so the child
// written last is the one whose value should win.
#include <algorithm>
#include <cmath>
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

bool IsReversed(const TweenRecord& record, int loop) {
    return record.loopMode == LoopMode::Yoyo && loop % 2 == 1;
}

double LoopEnd(const TweenRecord& record, int loop) {
    return IsReversed(record, loop) ? 0.0 : record.duration;
}

// The loop an endless tween is in at its current time.
int CurrentLoop(const TweenRecord& record) {
    const double t = record.elapsed - record.delay;
    return t <= 0.0 ? 0 : static_cast<int>(std::floor(t / record.duration));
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
    return !detail::RunsUserCode(record.property) || StillCurrent(root);
}

TweenManager::Status TweenManager::GoTo(std::uint32_t index, double time, const Root& root) {
    return pool_.At(index).isSequence ? SequenceGoTo(index, time, root)
                                      : LeafGoTo(index, time, root);
}

TweenManager::Status TweenManager::LeafGoTo(std::uint32_t index, double time, const Root& root) {
    TweenRecord& record = pool_.At(index);
    Object* target = record.target.Get();
    if ((target == nullptr && detail::NeedsTarget(record.property)) ||
        (record.linked && !record.link)) {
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
    const bool userCode = detail::RunsUserCode(record.property);
    const int loops = EffectiveLoops(record);
    int loop = 0;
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
        loop = static_cast<int>(std::floor(cycles));
        // The division may round up onto the end of the last loop.
        if (loops > 0) {
            loop = std::min(loop, loops - 1);
        }
        progress = std::min(cycles - loop, 1.0);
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
    int loop = reachedEnd ? loops - 1 : static_cast<int>(std::floor(t / length));
    if (loops > 0) {
        loop = std::min(loop, loops - 1);
    }
    const double inLoop = reachedEnd ? length : std::min(t - length * loop, length);
    while (record.loopIndex < loop) {
        const Status status = MovePlayhead(index, LoopEnd(record, record.loopIndex), root);
        if (status != Status::Running) {
            return status;
        }
        int next = record.loopIndex + 1;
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
    if (position == record.playhead) {
        return Status::Running;
    }
    const bool forward = position > record.playhead;
    // Stays put while user code runs: a sequence takes no children once it has moved, and its
    // memory is only cleared after the whole frame's playback.
    std::vector<detail::SequenceChild>& children = record.extras->children;
    const std::size_t count = children.size();
    for (std::size_t step = 0; step < count; ++step) {
        detail::SequenceChild& child = children[forward ? step : count - 1 - step];
        const double raw = position - child.start;
        // A child not reached yet is left alone; going backwards, one played in this pass is
        // put back to its start.
        if (raw < 0.0 && (forward || pool_.At(child.id.index).playhead == detail::kUnplayed)) {
            child.finished = false;
            continue;
        }
        const double local = raw >= child.length ? kPastTheEnd : std::max(raw, 0.0);
        const Status status = GoTo(child.id.index, local, root);
        if (status == Status::TargetLost || status == Status::Aborted) {
            return status;
        }
        if (status != Status::ReachedEnd) {
            child.finished = false;
        } else if (forward && !child.finished) {
            child.finished = true;
            // Called in place: an ended record keeps its callback until the frame's playback
            // is over.
            if (const auto& done = pool_.At(child.id.index).onDone) {
                done();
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
    if (detail::RunsUserCode(record.property) && !StillCurrent(root)) {
        return Status::Aborted;
    }
    return Status::ReachedEnd;
}

bool TweenManager::ResetToStart(std::uint32_t index, const Root& root) {
    TweenRecord& record = pool_.At(index);
    if (record.isSequence) {
        std::vector<detail::SequenceChild>& children = record.extras->children;
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!ResetToStart(child->id.index, root)) {
                return false;
            }
            child->finished = false;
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
    return !detail::RunsUserCode(record.property) || StillCurrent(root);
}

}  // namespace engine::tween
