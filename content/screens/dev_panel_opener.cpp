/*
 * Subscribes to the button's clicks on enabling and keeps the subscription in a member that
 * disabling disposes, so switching the object off and on leaves one handler.
 */
#include "content/screens/dev_panel_opener.h"

#include "common/managers/managers.h"
#include "engine/ui/selectable.h"
#include "gameplay/screens/dev_panel.h"
#include "gui/mgui.h"

void DevPanelOpener::OnObjectEnabled() {
    if (button == nullptr) {
        return;
    }
    _click = button->OnClickAsObservable().Subscribe([](engine::rx::Unit) {
        // Looked up at each tap; without a GUI the tap does nothing.
        if (auto* gui = Vessmark::Common::Managers::Resolve<Vessmark::Gui::MGui>()) {
            gui->Show<DevPanel>(Vessmark::Gui::DisplayMode::Dialog);
        }
    });
}
