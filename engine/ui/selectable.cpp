/*
 * Decides when buttons and toggles react, and turns the pointer events delivered to them into
 * stream items or a flipped state. Interactability is tested when an event is handled, not in
 * Receives, so an enabled control that is not interactable still takes its events instead of
 * leaving them to an ancestor.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && EffectiveGroupState(Owner()).interactable;
}

bool Button::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up ||
           kind == PointerEventKind::Exit || kind == PointerEventKind::Click;
}

void Button::OnPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    switch (kind) {
        case PointerEventKind::Down:
            OnPointerDown(data);
            break;
        // Release and exit are passed on without an interactable test; an override that needs one
        // must make it.
        case PointerEventKind::Up:
            OnPointerUp(data);
            break;
        case PointerEventKind::Exit:
            OnPointerExit(data);
            break;
        case PointerEventKind::Click:
            OnPointerClick(data);
            break;
        default:
            break;
    }
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable()) {
        pressed_.OnNext(data);
    }
}

void Button::OnPointerClick(const PointerEventData&) {
    // Tested again at the click, so a button that stops being interactable after the press emits
    // no click.
    if (IsInteractable()) {
        clicked_.OnNext(rx::Unit{});
    }
}

void Toggle::SetIsOn(bool on) {
    isOn_.SetValue(on);
    // Runs even when the value is unchanged, which brings the graphic back in line.
    // Interactability is not tested here, so code can switch a toggle the player cannot.
    if (graphic_) {
        graphic_->SetEnabled(on);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    if (graphic_) {
        graphic_->SetEnabled(IsOn());
    }
}

bool Toggle::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Click;
}

void Toggle::OnPointerEvent(PointerEventKind kind, const PointerEventData&) {
    if (kind == PointerEventKind::Click && IsInteractable()) {
        SetIsOn(!IsOn());
    }
}

}  // namespace engine::ui
