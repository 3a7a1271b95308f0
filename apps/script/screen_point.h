#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace script {

// Where a finger touches an object on the screen, in pixels from the lower-left corner, or why
// it cannot: the centre of a UI rectangle under a screen-space canvas as the last layout placed it
// (the canvas's scale factor included); for a rectangle on a world-space canvas, or for any other
// object, its centre or position projected through the main camera.
struct ScreenPoint {
    bool found = false;
    glm::vec2 position{0.0f};
    std::string error;
};

ScreenPoint ScreenPointOf(engine::Runtime& runtime, const engine::SceneObject& object);

}  // namespace script
