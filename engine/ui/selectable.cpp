/*
 * Turns pointer events into button streams and toggle flips. Whether a control is interactable is
 * worked out afresh at each event, and an event that arrives while it is not is dropped, not kept
 * for later.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && EffectiveGroupState(Owner()).interactable;
}

bool Button::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Click;
}

void Button::OnPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    if (kind == PointerEventKind::Down) {
        pressed_.OnNext(data);
    } else if (kind == PointerEventKind::Click) {
        clicked_.OnNext(rx::Unit{});
    }
}

bool Toggle::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Click;
}

void Toggle::OnPointerEvent(PointerEventKind kind, const PointerEventData&) {
    if (kind == PointerEventKind::Click && IsInteractable()) {
        // The flip takes the same path as a SetIsOn call from code.
        SetIsOn(!IsOn());
    }
}

}  // namespace engine::ui
