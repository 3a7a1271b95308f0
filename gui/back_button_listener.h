#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/signal.h"

namespace Vessmark::Gui {

// Turns the back key (Escape on a desktop) into an event, unless processing is disabled.
class BackButtonListener final : public engine::Behaviour {
public:
    engine::Signal<> OnBackButton;
    bool DisableProcessing = false;

protected:
    void OnObjectUpdate() override;
};

}  // namespace Vessmark::Gui
