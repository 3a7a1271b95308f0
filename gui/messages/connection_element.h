#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Text;
}

namespace Vessmark::Gui {

class ConnectingIcon;

// The connection indicator of the toast panel: a label and the animated radio icon.
class ConnectionElement final : public engine::Behaviour {
public:
    // Editor values.
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<ConnectingIcon> _connectingIcon;

    // Sets the label; shows or hides the indicator (the icon first) when that changes.
    void Show(bool show, const std::string& text);
};

}  // namespace Vessmark::Gui
