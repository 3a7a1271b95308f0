/*
 * Gives a controller a canvas of its own when its mode asks for one, and hides it by that canvas
 * or, without one, by moving it aside. Setup therefore has to run before Hide for a dialog to be
 * switched off rather than moved. The canvas stays on the object, so a later show finds it instead
 * of adding another.
 */
#include "gui/gui_controller_base.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Gui {

namespace {

// The first three extra texture-coordinate channels.
constexpr int kDialogShaderChannels = 7;
constexpr glm::vec2 kHiddenPosition{5000.0f, 0.0f};

}  // namespace

// A copy (an instantiated template) takes the editor values, not another instance's state.
GuiControllerBase::GuiControllerBase(const GuiControllerBase& other)
    : UICanvasGroupBase(other), _dontDestroyWhenClose(other._dontDestroyWhenClose) {}

GuiControllerBase& GuiControllerBase::operator=(const GuiControllerBase& other) {
    UICanvasGroupBase::operator=(other);
    _dontDestroyWhenClose = other._dontDestroyWhenClose;
    return *this;
}

void GuiControllerBase::Setup(DisplayMode mode) {
    _displayMode = mode;
    if (!InOwnCanvas()) {
        return;
    }
    engine::ui::Canvas* canvas = Owner().GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) {
        canvas = &Owner().AddComponent<engine::ui::Canvas>();
        canvas->SetAdditionalShaderChannels(kDialogShaderChannels);
    }
    _canvas = canvas;
}

void GuiControllerBase::Hide(bool hidden) {
    _isHidden = hidden;
    // The flag above is stored even for an object that is gone; the canvas, the transform and the
    // listeners are then left alone.
    if (!IsAlive()) {
        return;
    }
    if (engine::ui::Canvas* canvas = _canvas.Get()) {
        canvas->SetEnabled(!hidden);
    } else if (engine::ui::RectTransform* rect = ThisRectTransform()) {
        // Showing puts the controller at anchored (0, 0), not back where it was before it was
        // hidden.
        rect->SetAnchoredPosition(hidden ? kHiddenPosition : glm::vec2(0.0f));
    }
    OnHide(hidden);
    HiddenStateChanged.Emit(hidden);
}

}  // namespace Vessmark::Gui
