#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"

namespace engine::ui {
class Button;
}

// Opens the developer panel as a dialog when its button is tapped (on the cheats screen).
class DevPanelOpener final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> button;

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override { _click.Dispose(); }

private:
    engine::rx::Disposable _click;
};
