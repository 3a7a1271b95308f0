/*
 * Keeps two lists of raw pointers and advances what they hold once per Animation phase, animators
 * before legacy animations. Objects add and remove themselves as they are enabled and disabled,
 * which can happen inside a pass, because advancing runs pose functions. While a pass runs, the
 * lists therefore only grow at the end or gain nulls, and they are compacted once both walks are
 * over.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/runtime.h"

namespace engine::anim {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item, bool running) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) {
        return;
    }
    // Erasing during a pass would shift later items under the walk's index: with A, B and C,
    // erasing A while it advances would make the walk miss B. A null keeps the positions.
    if (running) {
        *it = nullptr;
    } else {
        list.erase(it);
    }
}

// By index up to the length at the start, so that additions wait for the next pass.
template <class T, class Call>
void Walk(std::vector<T*>& list, Call call) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i] != nullptr) {
            call(*list[i]);
        }
    }
}

}  // namespace

AnimationSystem::AnimationSystem(Runtime& runtime)
    : runtime_(runtime),
      phaseConnection_(runtime.Phases().Add(FramePhase::Animation, [this] { Run(); })) {}

AnimationSystem::~AnimationSystem() {
    phaseConnection_.Disconnect();
}

void AnimationSystem::Add(Animator& animator) {
    AddOnce(animators_, animator);
}
void AnimationSystem::Remove(Animator& animator) {
    RemoveFrom(animators_, animator, running_);
}
void AnimationSystem::Add(LegacyAnimation& animation) {
    AddOnce(legacy_, animation);
}
void AnimationSystem::Remove(LegacyAnimation& animation) {
    RemoveFrom(legacy_, animation, running_);
}

void AnimationSystem::Run() {
    const float dt = runtime_.Clock().DeltaTime();
    running_ = true;
    auto guarded = [this](auto& item, float delta) {
        // An item that throws a std::exception is logged and the rest still advance.
        try {
            item.Advance(delta);
        } catch (const std::exception& error) {
            runtime_.Log().Exception(error);
        }
    };
    Walk(animators_, [&](Animator& animator) { guarded(animator, dt); });
    Walk(legacy_, [&](LegacyAnimation& animation) { guarded(animation, dt); });
    running_ = false;
    std::erase(animators_, nullptr);
    std::erase(legacy_, nullptr);
}

}  // namespace engine::anim
