/*
 * Turns a click on the object's own button into closing the dialog given to Init. The subscription
 * lasts from enable to disable, and OnClicked looks the dialog up at click time instead of when
 * subscribing.
 */
#include "gui/modal.h"

#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "gui/gui_controller.h"
#include "gui/mgui.h"

namespace Vessmark::Gui {

void Modal::Init(MGui& mGui, GuiControllerBase* dialogController) {
    _mGui = &mGui;
    _dialogController = dialogController;
}

GuiControllerBase* Modal::Dialog() const {
    return _dialogController.Get();
}

void Modal::OnObjectEnabled() {
    if (auto* target = Owner().GetComponent<engine::ui::Button>()) {
        clickBinding_.Add(target->OnClickAsObservable().Subscribe(
            [this](const engine::rx::Unit&) { OnClicked(); }));
    }
}

void Modal::OnObjectDisabled() {
    // Without this, enabling the object again would add a second subscription and one click would
    // run OnClicked twice.
    clickBinding_.Clear();
}

void Modal::OnClicked() {
    GuiControllerBase* dialog = _dialogController.Get();
    if (dialog == nullptr) {
        return;
    }
    // IsModal exists on GuiController, which closes itself; another kind of controller has to be
    // closed through MGui.
    if (auto* controller = dynamic_cast<GuiController*>(dialog)) {
        if (!controller->IsModal) {
            controller->Close();
        }
    } else if (MGui* gui = _mGui.Get()) {
        gui->Close(*dialog, true);
    }
}

}  // namespace Vessmark::Gui
