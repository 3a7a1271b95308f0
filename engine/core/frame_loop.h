#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Behaviour;

// The behaviours that take part in the frame, in the order they were enabled, and those waiting
// for their first frame. Lists are walked by index up to their length when the walk began, so
// behaviours enabled during a walk wait for the next one; a behaviour disabled during a walk
// leaves a hole that is closed after it.
class FrameLoop {
public:
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);

    void RunFirstFrames();
    void RunPhysicsSteps();
    void RunUpdates();
    void RunLateUpdates();

    std::size_t UpdateCount() const { return lists_[kUpdate].live; }

    // While one lives, code of objects may be on the stack (a behaviour's callback, a destroy
    // pass, the phases of a frame), so objects destroyed at once are not freed until it ends.
    class CallbackScope {
    public:
        explicit CallbackScope(FrameLoop& loop) : loop_(loop) { ++loop_.callbacksRunning_; }
        ~CallbackScope() { --loop_.callbacksRunning_; }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        FrameLoop& loop_;
    };
    bool InCallback() const { return callbacksRunning_ > 0; }

private:
    enum ListKind { kPhysics = 0, kUpdate = 1, kLate = 2 };
    struct List {
        std::vector<Behaviour*> items;
        std::size_t live = 0;
        bool hasHoles = false;
    };

    template <class Call>
    void Walk(ListKind kind, std::uint8_t unusedBit, Call call);
    void Compact(ListKind kind);
    void Remove(ListKind kind, Behaviour& behaviour);

    List lists_[3];
    // Handles, so that a behaviour destroyed or disabled while queued is simply skipped.
    std::vector<Ref<Behaviour>> firstFrameQueue_;
    std::vector<Ref<Behaviour>> firstFrameBatch_;
    int walking_ = 0;
    int callbacksRunning_ = 0;
};

}  // namespace engine
