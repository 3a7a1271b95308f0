#pragma once

#include <string>

#include "engine/core/ref.h"
#include "gui/gui_controller.h"

class MData;
namespace engine::ui {
class Button;
}

// The dialog that asks the player to rate the game: its rate button counts the press in the
// player data, opens the game's page in the platform store (the store's address followed by the
// application's identifier, through the application's address opener) and closes the dialog;
// its back button, and the back key, close it.
class RateUsScreen final : public Vessmark::Gui::GuiController {
public:
    RateUsScreen() = default;
    RateUsScreen(const RateUsScreen&) = default;
    RateUsScreen& operator=(const RateUsScreen&) = default;

    // Editor values.
    engine::Ref<engine::ui::Button> backButton;
    engine::Ref<engine::ui::Button> rateUsButton;
    // The store's application-details address, to which the identifier is appended.
    std::string storeAddress;

    // The address the rate button opens.
    std::string StorePage() const;

protected:
    engine::Task<> Init() override;

private:
    engine::Ref<MData> _data;
};
