#pragma once

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Runtime;
namespace input {
class Input;
}
}  // namespace engine

namespace engine::ui {

// Turns the pointer changes of each frame (engine/input) into pointer events on the UI, in the
// frame's PointerEvents phase. A press goes to the topmost ray-cast target under the pointer
// (see UiDrawList for the order): a graphic covered by another, hidden, or under a canvas group
// that does not block ray casts is not hit, and a covering graphic swallows the press even when
// it takes no events itself. See PointerEventKind for the order of one gesture. A receiver's
// exception is logged and the gesture goes on.
class EventSystem {
public:
    // Pixels the pointer must move from the press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    explicit EventSystem(Runtime& runtime);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The topmost ray-cast target's object under a screen point, or null.
    SceneObject* Raycast(glm::vec2 screenPoint);
    // True when the pointer's current position is over a ray-cast target of the UI.
    bool IsPointerOverUi();

    // The receivers of the gesture in progress, or null.
    SceneObject* PressedObject() const { return pressed_.Get(); }
    SceneObject* DraggedObject() const { return dragged_.Get(); }
    bool Dragging() const { return dragging_; }

    // The first object, from `start` up through its ancestors, with a live receiver of `kind`.
    static SceneObject* FindReceiver(SceneObject* start, PointerEventKind kind);

private:
    void ProcessFrame();
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);
    void Scroll(glm::vec2 position, glm::vec2 delta);
    // Delivers to the receiver found from `start`; returns the receiving object or null.
    SceneObject* Deliver(SceneObject* start, PointerEventKind kind);
    void Reset();

    Runtime& runtime_;
    input::Input& input_;
    ScopedConnection phaseConnection_;
    PointerEventData data_;
    Ref<SceneObject> pressed_;
    Ref<SceneObject> dragged_;
    bool pointerDown_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    // The pressed receiver has heard the pointer leave.
    bool exited_ = false;
};

}  // namespace engine::ui
