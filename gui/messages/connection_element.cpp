/*
 * Updates the label on each call, but switches the indicator only when its visibility changes.
 */
#include "gui/messages/connection_element.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "gui/messages/connecting_icon.h"

namespace Vessmark::Gui {

void ConnectionElement::Show(bool show, const std::string& text) {
    if (engine::ui::Text* label = _label.Get()) {
        label->SetText(text);
    }
    if (Owner().ActiveSelf() == show) {
        return;
    }
    // The icon must go first: it tests whether it is active in the hierarchy, and changing the
    // owner beforehand could make it skip its own start or stop.
    if (ConnectingIcon* icon = _connectingIcon.Get()) {
        icon->Show(show);
    }
    Owner().SetActive(show);
}

}  // namespace Vessmark::Gui
