/*
 * Keeps an independent clock per clip and poses the object from the enabled ones. Play enables one
 * clip and poses it at time 0; Advance then moves every enabled clip, samples them together and
 * only afterwards switches off the ones that have finished.
 */
#include "engine/anim/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/runtime.h"

namespace engine::anim {

// Adding may move the list's elements, so pointers obtained earlier from ClipAt or Clip must not
// be used afterwards.
void LegacyAnimation::AddClip(AnimationClip clip) {
    clips_.push_back({std::move(clip)});
}

ClipState* LegacyAnimation::ClipAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= clips_.size()) {
        return nullptr;
    }
    return &clips_[static_cast<std::size_t>(index)];
}

ClipState* LegacyAnimation::Clip(std::string_view name) {
    for (ClipState& state : clips_) {
        if (state.clip.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool LegacyAnimation::Play(std::string_view name) {
    ClipState* target = Clip(name);
    if (target == nullptr) {
        return false;
    }
    // Only after the lookup, so an unknown name leaves the current clips playing.
    Stop();
    target->enabled = true;
    target->weight = 1.0f;
    target->time = 0.0f;
    Sample();
    return true;
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    for (const ClipState& state : clips_) {
        if (state.clip.name == name) {
            return state.enabled;
        }
    }
    return false;
}

void LegacyAnimation::Stop() {
    for (ClipState& state : clips_) {
        state.enabled = false;
        state.time = 0.0f;
    }
}

void LegacyAnimation::Sample() {
    for (const ClipState& state : clips_) {
        // Poses are not blended: weight only switches a clip in or out, and a later clip's pose
        // runs after an earlier one's.
        if (state.enabled && state.weight > 0.0f && state.clip.pose) {
            state.clip.pose(Owner(), state.time);
        }
    }
}

void LegacyAnimation::Advance(float deltaTime) {
    bool any = false;
    for (ClipState& state : clips_) {
        if (!state.enabled) {
            continue;
        }
        any = true;
        state.time += deltaTime * state.speed;
        if (state.clip.length <= 0.0f) {
            continue;
        }
        // At 2.5 seconds a 2-second loop wraps to 0.5; a non-looping clip is held at 2.
        state.time = state.clip.loop ? std::fmod(state.time, state.clip.length)
                                     : std::min(state.time, state.clip.length);
    }
    if (!any) {
        return;
    }
    Sample();
    // Disabled only after sampling, which skips disabled clips, so the last pose is still applied.
    for (ClipState& state : clips_) {
        if (state.enabled && !state.clip.loop && state.time >= state.clip.length) {
            state.enabled = false;
        }
    }
}

void LegacyAnimation::OnObjectEnabled() {
    OwningRuntime().Service<AnimationSystem>().Add(*this);
}

void LegacyAnimation::OnObjectDisabled() {
    if (auto* system = OwningRuntime().FindService<AnimationSystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine::anim
