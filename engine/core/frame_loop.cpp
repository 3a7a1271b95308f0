/*
 * Keeps one list of behaviours per kind of frame callback, plus a queue for first frames. Register
 * adds a behaviour to the lists it still uses and queues its first frame; the Run methods then
 * walk a list or flush the queue. A behaviour's listIndex_ mirrors its place in each list, with -1
 * for absent, so whatever moves or removes an entry must update both.
 */
#include "engine/core/frame_loop.h"

#include "engine/core/behaviour.h"

namespace engine {

void FrameLoop::Register(Behaviour& behaviour) {
    const std::uint8_t bits[3] = {Behaviour::kPhysicsStepBit, Behaviour::kUpdateBit,
                                  Behaviour::kLateUpdateBit};
    for (int kind = 0; kind < 3; ++kind) {
        // Skips lists the behaviour is already in and callbacks known to be unused: with
        // unusedCallbacks_ at 5 (1 + 4), only the update list takes it.
        if ((behaviour.unusedCallbacks_ & bits[kind]) != 0 || behaviour.listIndex_[kind] >= 0) {
            continue;
        }
        List& list = lists_[kind];
        behaviour.listIndex_[kind] = static_cast<int>(list.items.size());
        list.items.push_back(&behaviour);
        ++list.live;
    }
    // Disabling and enabling again before the flush finds the queued flag still set, so there is
    // no second entry.
    if (!behaviour.firstFrameDone_ && !behaviour.firstFrameQueued_) {
        behaviour.firstFrameQueued_ = true;
        firstFrameQueue_.emplace_back(&behaviour);
    }
}

void FrameLoop::Remove(ListKind kind, Behaviour& behaviour) {
    const int index = behaviour.listIndex_[kind];
    if (index < 0) {
        return;
    }
    List& list = lists_[kind];
    // Erasing instead would shift later entries, making their listIndex_ wrong and a running walk
    // skip one.
    list.items[static_cast<std::size_t>(index)] = nullptr;
    list.hasHoles = true;
    --list.live;
    behaviour.listIndex_[kind] = -1;
}

void FrameLoop::Unregister(Behaviour& behaviour) {
    for (int kind = 0; kind < 3; ++kind) {
        Remove(static_cast<ListKind>(kind), behaviour);
    }
    // A queued first frame stays queued; the flush skips it while the behaviour is disabled,
    // and enabling it again queues it anew.
}

void FrameLoop::RunFirstFrames() {
    // First frames may enable more behaviours; those run in the same flush.
    while (!firstFrameQueue_.empty()) {
        firstFrameBatch_.swap(firstFrameQueue_);
        for (std::size_t i = 0; i < firstFrameBatch_.size(); ++i) {
            Behaviour* behaviour = firstFrameBatch_[i].Get();
            if (behaviour == nullptr || !behaviour->firstFrameQueued_) {
                continue;
            }
            // Cleared before the call, so a behaviour skipped for being disabled can be queued
            // again by Register.
            behaviour->firstFrameQueued_ = false;
            behaviour->RunFirstFrame();
        }
        firstFrameBatch_.clear();
    }
}

template <class Call>
void FrameLoop::Walk(ListKind kind, std::uint8_t unusedBit, Call call) {
    List& list = lists_[kind];
    const std::size_t count = list.items.size();
    ++walking_;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list.items[i];
        // A behaviour enabled since the last flush is passed over until its first frame has run.
        if (behaviour == nullptr || !behaviour->firstFrameDone_) {
            continue;
        }
        // The call may grow the list and move its storage, so entries are reached by index and
        // read again afterwards.
        call(*behaviour);
        // The entry first: a behaviour that left the list during its call may be gone.
        if (list.items[i] == behaviour && (behaviour->unusedCallbacks_ & unusedBit) != 0) {
            Remove(kind, *behaviour);
        }
    }
    --walking_;
    // walking_ is shared by all three lists, so nothing is compacted inside a nested walk. Holes
    // left then, or made outside a walk, stay until a later outermost walk of the same list.
    if (walking_ == 0 && list.hasHoles) {
        Compact(kind);
    }
}

void FrameLoop::Compact(ListKind kind) {
    List& list = lists_[kind];
    std::size_t kept = 0;
    // Slides entries down in order: A, hole, C becomes A, C, and C's index goes from 2 to 1.
    for (Behaviour* behaviour : list.items) {
        if (behaviour != nullptr) {
            behaviour->listIndex_[kind] = static_cast<int>(kept);
            list.items[kept++] = behaviour;
        }
    }
    list.items.resize(kept);
    list.hasHoles = false;
}

void FrameLoop::RunPhysicsSteps() {
    Walk(kPhysics, Behaviour::kPhysicsStepBit, [](Behaviour& b) { b.OnObjectPhysicsStep(); });
}

void FrameLoop::RunUpdates() {
    Walk(kUpdate, Behaviour::kUpdateBit, [](Behaviour& b) { b.OnObjectUpdate(); });
}

void FrameLoop::RunLateUpdates() {
    Walk(kLate, Behaviour::kLateUpdateBit, [](Behaviour& b) { b.OnObjectLateUpdate(); });
}

}  // namespace engine
