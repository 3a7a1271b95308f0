/*
 * Works out which buttons are visible and how a buy button reacts to the player's money and free
 * cells. Prices and affordability come from MEconomyHelper; the results go into the widgets of a
 * BuyButton.
 */
#include "gameplay/economy/buy_buttons.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"
#include "gameplay/economy/m_economy_helper.h"

ButtonsShown ButtonsShownFor(EBtnType type, bool state) {
    switch (type) {
        case EBtnType::melee:
            // With state false this gives {false, true, true}: the melee button hides and the
            // other two appear.
            return {state, !state, !state};
        case EBtnType::range:
            return {!state, state, !state};
        case EBtnType::fight:
            return {!state, !state, state};
        case EBtnType::all:
            return {state, state, state};
    }
    throw std::out_of_range("type");
}

void EvaluateBuyButton(EBtnType type, const MEconomyHelper& economy, bool hasFreeCells,
                       BuyButton& buyButton) {
    bool affordable = false;
    int price = 0;
    switch (type) {
        case EBtnType::fight:
        case EBtnType::all:
            return;
        case EBtnType::melee:
            affordable = economy.IsEnoughForMelee();
            price = economy.GetCurMeleePrice();
            break;
        case EBtnType::range:
            affordable = economy.IsEnoughForRange();
            price = economy.GetCurRangePrice();
            break;
        default:
            throw std::out_of_range("type");
    }
    // Enough money on a full grid still leaves the button disabled.
    const bool enabled = affordable && hasFreeCells;
    // Each widget is optional and tested separately, so a button without a look still gets its
    // flag and price.
    if (buyButton.look != nullptr) {
        buyButton.look->isActive = enabled;
    }
    if (buyButton.button != nullptr) {
        buyButton.button->SetInteractable(enabled);
    }
    if (buyButton.costText != nullptr) {
        buyButton.costText->SetText(fmt::format("{0}", price));
    }
}
