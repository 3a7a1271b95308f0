#pragma once

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

// What the event system delivers, in the order of one gesture: Down, then InitializePotentialDrag
// (to the receiver that would be dragged); once the pointer has moved beyond the drag threshold,
// BeginDrag and a Drag for each move; at release Up, Click (only when no drag began and the
// release is over the pressed receiver), Drop (to the topmost target under the pointer) and last
// EndDrag (to the dragged receiver). Exit goes to the pressed receiver once, when the pointer
// first moves off its object while it is held. Scroll (a turn of the mouse wheel) goes to the
// receiver under the pointer, outside any gesture.
enum class PointerEventKind {
    Down,
    Up,
    Click,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    InitializePotentialDrag,
    Scroll,
    Exit,
    Count
};

// The mouse acts as one finger: every gesture is the primary button's.
enum class PointerButton { Left, Right, Middle };

// The gesture's state handed to receivers; the objects are valid during the call.
struct PointerEventData {
    // Screen pixels, origin lower-left.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The move since the previous event of this gesture.
    glm::vec2 delta{0.0f};
    // The wheel's turn, for Scroll.
    glm::vec2 scrollDelta{0.0f};
    PointerButton button = PointerButton::Left;
    // The topmost ray-cast target under the pointer when the event was made.
    SceneObject* hovered = nullptr;
    SceneObject* pressed = nullptr;
    SceneObject* dragged = nullptr;
    bool dragging = false;
};

// A component that takes pointer events. The event system delivers each event to the first
// receiver taking that kind on the hit object or, failing that, on its nearest ancestor that has
// one; a receiver that is a behaviour takes events only while active and enabled.
class PointerEventReceiver {
public:
    virtual ~PointerEventReceiver() = default;
    virtual bool Receives(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) = 0;
};

}  // namespace engine::ui
