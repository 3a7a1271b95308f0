#pragma once

#include <glm/vec2.hpp>

namespace engine::render {

// The keys the window reports.
enum class WindowKey {
    Back,        // Escape, standing for a phone's back key
    Screenshot,  // Return, the developer's screenshot key
};

// Where the window delivers what the player does. The mouse acts as a single finger: the left
// button puts it down, moving with the button held drags it, releasing lifts it. Positions are
// pixels of the drawable from its bottom-left corner, as screen points are everywhere else.
class WindowInput {
public:
    virtual ~WindowInput() = default;
    virtual void PointerDown(glm::vec2 position) = 0;
    virtual void PointerMove(glm::vec2 position) = 0;
    virtual void PointerUp(glm::vec2 position) = 0;
    virtual void KeyDown(WindowKey key) = 0;
};

}  // namespace engine::render
