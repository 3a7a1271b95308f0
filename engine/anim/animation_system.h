#pragma once

#include <vector>

#include "engine/core/signal.h"

namespace engine {
class Runtime;
}

namespace engine::anim {

class Animator;
class LegacyAnimation;

// Advances the enabled animators and legacy animations in the frame's Animation phase, in the
// order they were enabled. One enabled during the pass starts with the next frame.
class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(LegacyAnimation& animation);
    void Remove(LegacyAnimation& animation);

private:
    void Run();

    Runtime& runtime_;
    ScopedConnection phaseConnection_;
    // Holes (null) are left by removals during a pass and closed after it.
    std::vector<Animator*> animators_;
    std::vector<LegacyAnimation*> legacy_;
    bool running_ = false;
};

}  // namespace engine::anim
