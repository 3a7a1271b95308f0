#include "gui/mgui.h"

#include "gui/messages/screen_message.h"

namespace Vessmark::Gui {

ScreenMessage* MGui::ToastPanel() {
    return TryGetOrCreate<ScreenMessage>(DisplayMode::Persistent);
}

void MGui::ShowAlert(const std::string& message) {
    if (ScreenMessage* panel = ToastPanel()) {
        panel->ShowAlert(message);
    }
}

void MGui::ShowWarning(const std::string& message, float delay) {
    if (ScreenMessage* panel = ToastPanel()) {
        panel->ShowWarning(message, delay);
    }
}

void MGui::ShowMessage(const std::string& message) {
    if (ScreenMessage* panel = ToastPanel()) {
        panel->ShowMessage(message);
    }
}

void MGui::ShowConnection(bool connecting, const std::string& message) {
    if (ScreenMessage* panel = ToastPanel()) {
        panel->ShowConnection(connecting, message);
    }
}

}  // namespace Vessmark::Gui
