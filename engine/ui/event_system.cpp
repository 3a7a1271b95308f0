/*
 * Turns a frame's pointer changes into calls on UI components. ProcessFrame replays the changes in
 * order, and Press, Move and Release keep one gesture in pressed_, dragged_ and the flags until
 * Reset clears them. Events go out through Deliver, which walks up from a starting object to the
 * nearest receiver and refreshes the shared data_ before the call. Handlers may change the scene,
 * so the code tests its references again between deliveries.
 */
#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// The first matching component in component order wins. Disabled behaviours are passed over, while
// a receiver that is not a Behaviour has no enabled state to check.
PointerEventReceiver* ReceiverOn(const SceneObject& object, PointerEventKind kind) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        auto* receiver = dynamic_cast<PointerEventReceiver*>(&component);
        if (receiver == nullptr || !receiver->Receives(kind)) {
            continue;
        }
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component);
            behaviour != nullptr && !behaviour->IsActiveAndEnabled()) {
            continue;
        }
        return receiver;
    }
    return nullptr;
}

// A null object gives false, so a pointer over no UI at all counts as outside.
bool IsSelfOrDescendant(const SceneObject* object, const SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime)
    : runtime_(runtime),
      // Made first, so that its latch runs before the events are delivered.
      input_(runtime.Service<input::Input>()),
      phaseConnection_(
          runtime.Phases().Add(FramePhase::PointerEvents, [this] { ProcessFrame(); })) {}

// The phase callback captures this, so it is disconnected before the members it uses are
// destroyed.
EventSystem::~EventSystem() {
    phaseConnection_.Disconnect();
}

SceneObject* EventSystem::Raycast(glm::vec2 screenPoint) {
    UiSystem* system = runtime_.FindService<UiSystem>();
    const UiElement* hit = system != nullptr ? system->DrawList().Raycast(screenPoint) : nullptr;
    return hit != nullptr ? &hit->graphic->Owner() : nullptr;
}

bool EventSystem::IsPointerOverUi() {
    return Raycast(input_.PointerPosition()) != nullptr;
}

// A dead or inactive object ends the search with null; its ancestors are not tried.
SceneObject* EventSystem::FindReceiver(SceneObject* start, PointerEventKind kind) {
    for (SceneObject* object = start; object != nullptr; object = object->Parent()) {
        if (!object->IsAlive() || !object->ActiveInHierarchy()) {
            return nullptr;
        }
        if (ReceiverOn(*object, kind) != nullptr) {
            return object;
        }
    }
    return nullptr;
}

SceneObject* EventSystem::Deliver(SceneObject* start, PointerEventKind kind) {
    SceneObject* target = FindReceiver(start, kind);
    if (target == nullptr) {
        return nullptr;
    }
    data_.pressed = pressed_.Get();
    data_.dragged = dragged_.Get();
    data_.dragging = dragging_;
    try {
        ReceiverOn(*target, kind)->OnPointerEvent(kind, data_);
    } catch (const std::exception& error) {
        runtime_.Log().Exception(error);
    }
    // The target is returned even when its handler threw, so Press still records it as pressed.
    return target;
}

void EventSystem::ProcessFrame() {
    for (const input::PointerEvent& event : input_.FramePointerEvents()) {
        switch (event.action) {
            case input::PointerAction::Down:
                Press(event.position);
                break;
            case input::PointerAction::Move:
                Move(event.position);
                break;
            case input::PointerAction::Up:
                Release(event.position);
                break;
        }
    }
    if (input_.FrameScrollDelta() != glm::vec2(0.0f)) {
        Scroll(input_.FrameScrollPosition(), input_.FrameScrollDelta());
    }
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 delta) {
    // Outside the gesture's data, so that a drag under way keeps its own.
    const PointerEventData gesture = data_;
    // Deliver still fills in pressed, dragged and dragging from the gesture; the rest describes
    // the scroll alone.
    data_ = PointerEventData{};
    data_.position = position;
    data_.pressPosition = position;
    data_.scrollDelta = delta;
    data_.hovered = Raycast(position);
    Deliver(data_.hovered, PointerEventKind::Scroll);
    data_ = gesture;
}

void EventSystem::Press(glm::vec2 position) {
    Reset();
    pointerDown_ = true;
    eligibleForClick_ = true;
    data_ = PointerEventData{};
    data_.position = position;
    data_.pressPosition = position;
    SceneObject* hit = Raycast(position);
    data_.hovered = hit;
    SceneObject* pressed = Deliver(hit, PointerEventKind::Down);
    // An object that takes clicks but not Down can still become the pressed one.
    if (pressed == nullptr) {
        pressed = FindReceiver(hit, PointerEventKind::Click);
    }
    pressed_ = pressed;
    // This may be another object than the pressed one, such as a list that drags around a button.
    dragged_ = FindReceiver(hit, PointerEventKind::Drag);
    if (dragged_) {
        Deliver(dragged_.Get(), PointerEventKind::InitializePotentialDrag);
    }
}

void EventSystem::Move(glm::vec2 position) {
    if (!pointerDown_) {
        return;
    }
    data_.delta = position - data_.position;
    data_.position = position;
    // A press at (100, 100) moved to (106, 108) has gone exactly 10 pixels and starts the drag:
    // BeginDrag carries a zero delta, then Drag carries (6, 8), so movement below the threshold is
    // not lost.
    if (!dragging_ && dragged_ && glm::length(position - data_.pressPosition) >= kDragThreshold) {
        // The drag starts from the press position; its first movement follows at once.
        dragging_ = true;
        eligibleForClick_ = false;
        data_.delta = {0.0f, 0.0f};
        Deliver(dragged_.Get(), PointerEventKind::BeginDrag);
        data_.delta = position - data_.pressPosition;
        // A separate pressed object hears Up now and is let go. If it is also the dragged one, it
        // stays pressed until Release but gets no click.
        if (pressed_ && pressed_ != dragged_) {
            Deliver(pressed_.Get(), PointerEventKind::Up);
            pressed_ = nullptr;
        }
    }
    if (dragging_ && dragged_ && data_.delta != glm::vec2(0.0f)) {
        Deliver(dragged_.Get(), PointerEventKind::Drag);
    }
    // Exit is sent at most once a gesture. It leaves click eligibility alone, so returning before
    // release can still click.
    if (pressed_ && !exited_) {
        SceneObject* hit = Raycast(position);
        if (!IsSelfOrDescendant(hit, *pressed_)) {
            exited_ = true;
            data_.hovered = hit;
            Deliver(pressed_.Get(), PointerEventKind::Exit);
        }
    }
}

void EventSystem::Release(glm::vec2 position) {
    if (!pointerDown_) {
        return;
    }
    // A release at a new position passes through Move first, so a jump of 50 pixels still begins a
    // drag before it ends.
    if (position != data_.position) {
        Move(position);
    }
    data_.delta = {0.0f, 0.0f};
    SceneObject* hit = Raycast(position);
    data_.hovered = hit;
    if (pressed_) {
        Deliver(pressed_.Get(), PointerEventKind::Up);
        // The Up handler may have destroyed the object, hence the second test of pressed_. The
        // click also needs the release point to lead to the same receiver.
        if (eligibleForClick_ && pressed_ &&
            FindReceiver(hit, PointerEventKind::Click) == pressed_.Get()) {
            Deliver(pressed_.Get(), PointerEventKind::Click);
        }
    }
    if (dragging_) {
        // The drop first: its receiver acts on the drag before the dragged object hears it end.
        Deliver(hit, PointerEventKind::Drop);
        if (dragged_) {
            Deliver(dragged_.Get(), PointerEventKind::EndDrag);
        }
    }
    Reset();
}

void EventSystem::Reset() {
    exited_ = false;
    pressed_ = nullptr;
    dragged_ = nullptr;
    pointerDown_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
}

}  // namespace engine::ui
