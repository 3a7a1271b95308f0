#pragma once

#include "app/config/enums.h"

class CUiBtnGrayscale;
class MEconomyHelper;
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// Which of the game screen's three buttons (melee buy, range buy, Fight) SetButtonsState shows.
struct ButtonsShown {
    bool melee = false;
    bool range = false;
    bool fight = false;

    friend bool operator==(const ButtonsShown&, const ButtonsShown&) = default;
};

// The visibility table: a single type shows its button by `state` and the others by its
// opposite; all shows the three by `state`. Another value throws std::out_of_range("type").
ButtonsShown ButtonsShownFor(EBtnType type, bool state);

// One buy button of the game screen with its price label and look.
struct BuyButton {
    engine::ui::Button* button = nullptr;
    engine::ui::Text* costText = nullptr;
    CUiBtnGrayscale* look = nullptr;
};

// Enables the melee or range buy button when its item is affordable and a cell is free (look,
// interactable flag) and writes the current price, enabled or not. Fight and all change nothing;
// another value throws std::out_of_range("type").
void EvaluateBuyButton(EBtnType type, const MEconomyHelper& economy, bool hasFreeCells,
                       BuyButton& buyButton);
