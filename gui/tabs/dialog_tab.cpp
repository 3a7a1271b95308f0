/*
 * Switches a tab between its two views and keeps its button and greyed look in step with whether
 * it is enabled.
 */
#include "gui/tabs/dialog_tab.h"

#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "gui/effects/gui_effect.h"

namespace Vessmark::Gui {

engine::ui::Button* DialogTab::Button() const {
    return _button.Get();
}

void DialogTab::SetSelected(bool selected) {
    _selected = selected;
    if (engine::SceneObject* view = _selectedView.Get()) {
        view->SetActive(selected);
    }
    if (engine::SceneObject* view = _deselectedView.Get()) {
        view->SetActive(!selected);
    }
}

void DialogTab::SetTabEnabled(bool enabled) {
    _enabled = enabled;
    engine::SceneObject* deselected = _deselectedView.Get();
    // Enabling does not select: a tab disabled while selected comes back deselected.
    if (enabled) {
        if (deselected != nullptr) {
            GuiEffect::Reset(*deselected, this);
        }
    } else {
        // Deselecting swaps in the deselected view, the one that is then desaturated.
        SetSelected(false);
        if (deselected != nullptr) {
            GuiEffect::Desaturate(*deselected, this, true, nullptr);
        }
    }
    if (engine::ui::Button* button = _button.Get()) {
        button->SetInteractable(enabled);
    }
}

}  // namespace Vessmark::Gui
