#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_pool.h"

namespace engine {
class Runtime;
}

namespace engine::tween {

// The Runtime's tweens (Runtime::Service<TweenManager>()), advanced once a frame in
// FramePhase::Tweens by the scaled frame time, or the unscaled one for tweens that ask for it.
//
// Rules every tween follows:
// - It starts playing when made; its first update is in the next Tweens phase, never inside the
//   call that made it. Its start value is read when its delay is over.
// - A tween made or ended from inside a tween's callback or setter is safe: a tween made during
//   the Tweens phase first moves in the next frame.
// - Before every write the target component (and the object it is tied to, if any) must be
//   alive; otherwise the tween ends silently, no callback runs and nothing is touched.
// - Ending a tween with completion jumps to its end value and then runs its done callback; an
//   endless tween completes at the end of the loop it is in. Without completion nothing more
//   happens.
// - Rewinding puts the start values back and starts the time again, delays included; a paused
//   tween stays paused, a playing one plays again from the start.
// - A tween placed in a sequence is driven by it: the sequence's clock is its clock, an endless
//   loop count inside a sequence counts as one loop, a nested sequence plays once, and the
//   tween's own handle only reports IsActive. A sequence whose tween lost its target ends
//   silently as a whole. Incremental loops of a sequence restart it.
// Zero durations end at the first update; a zero-length tween or sequence plays one loop.
// The update of running tweens allocates nothing.
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A new tween or sequence, playing, with the default settings; the caller fills it in
    // before the next Tweens phase through Editable().
    TweenId Create();
    TweenId CreateSequence();
    // The record of a running top-level tween, for its settings; null for ended or nested ones.
    detail::TweenRecord* Editable(TweenId id);

    bool IsActive(TweenId id) const;
    bool IsPlaying(TweenId id) const;
    void Kill(TweenId id, bool complete = false);
    void Complete(TweenId id);
    void Rewind(TweenId id);
    void Restart(TweenId id);
    void SetPlaying(TweenId id, bool playing);

    // Sequences. A child must be a top-level tween that has not moved yet; a sequence accepts
    // children only until it first moves. Mistakes are logged and change nothing.
    enum class Placement { AtEnd, WithPrevious, AtTime };
    void AddChild(TweenId sequence, TweenId child, Placement placement, float time = 0.0f);
    void AddGap(TweenId sequence, float seconds);
    void AddCallback(TweenId sequence, std::function<void()> callback, Placement placement,
                     float time = 0.0f);

    // The top-level tweens that animate `object`, are tied to it, or (for a scene object) do so
    // for one of its components; a sequence counts for every tween in it. Returns how many.
    int KillTweensOf(const Object& object, bool complete = false);
    int RewindTweensOf(const Object& object);

    // Top-level tweens that have not ended and whose targets are alive.
    std::size_t ActiveCount() const;

    // A duration, delay or time given to a tween: below 0 counts as 0; a value that is not
    // finite is refused with an error line and counts as 0, so no NaN reaches a target.
    float TimeOrZero(std::string_view what, float seconds) const;

private:
    enum class Status { Running, ReachedEnd, TargetLost, Aborted };
    // The top-level tween a playback belongs to and its epoch when the playback began.
    struct Root {
        TweenId id;
        std::uint32_t epoch;
    };

    void Update();
    void Advance(TweenId id, float deltaTime);
    detail::TweenRecord* Find(TweenId id);
    const detail::TweenRecord* Find(TweenId id) const;
    detail::TweenRecord* FindTopLevel(TweenId id);
    bool StillCurrent(const Root& root) const;
    bool Started(const detail::TweenRecord& record) const;
    bool TargetsAlive(const detail::TweenRecord& record) const;
    bool Involves(std::uint32_t index, const Object& object) const;
    // Calls `action` with each top-level tween that Involves `object` and that existed when the
    // call began; returns how many.
    template <class Action>
    int ForEachTweenOf(const Object& object, Action action);
    void Activate(TweenId id);
    void Drop(std::uint32_t index);
    void FinishAndDrop(TweenId id);
    void LogMisuse(const char* message) const;
    // Calls a tween's done callback; what it throws is logged and the frame's playback goes on.
    void CallDone(const std::function<void()>& done) const;

    // Playback (tween_playback.cpp).
    int EffectiveLoops(const detail::TweenRecord& record) const;
    float FullLength(const detail::TweenRecord& record) const;
    // Reads the start value once; false when a getter ended or reset the playback's root.
    bool Capture(detail::TweenRecord& record, Object* target, const Root& root);
    Status GoTo(std::uint32_t index, double time, const Root& root);
    Status LeafGoTo(std::uint32_t index, double time, const Root& root);
    Status SequenceGoTo(std::uint32_t index, double time, const Root& root);
    Status MovePlayhead(std::uint32_t index, double position, const Root& root);
    Status PlayToEnd(std::uint32_t index, const Root& root);
    bool ResetToStart(std::uint32_t index, const Root& root);

    Runtime& runtime_;
    detail::TweenPool pool_;
    std::vector<TweenId> active_;
    bool activeDirty_ = false;
    ScopedConnection phaseConnection_;
};

}  // namespace engine::tween
