#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace engine::anim {

// A named stretch of animation. Posing is a function of the object and the time in seconds; a
// clip without one only keeps time (the GUI uses such clips for their lengths).
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::function<void(SceneObject& root, float seconds)> pose;
};

// Animator parameter and state names compare by this hash (32-bit FNV-1a of the name).
int NameToHash(std::string_view name);

}  // namespace engine::anim
