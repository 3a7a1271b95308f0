#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/transform_curve.h"

namespace engine {
class SceneObject;
}

namespace engine::anim {

// A call at a time of a clip, made with the animator's object when the clip's playhead reaches
// it. It receives the object rather than capturing one, so a clip copied with a template calls
// into the copy.
struct AnimationEvent {
    float time = 0.0f;
    std::function<void(SceneObject& root)> action;
};

// A named stretch of animation. It poses the object by its curves (each sampled at the time in
// seconds), then by its pose function; a clip with neither only keeps time (the GUI uses such
// clips for their lengths). Its events are called after the pose of the frame that reaches them.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::function<void(SceneObject& root, float seconds)> pose;
    std::vector<TransformCurve> curves{};
    std::vector<AnimationEvent> events{};
};

// Animator parameter and state names compare by this hash (32-bit FNV-1a of the name), the same
// in every run, so identifiers can be constants.
constexpr int NameToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine::anim
