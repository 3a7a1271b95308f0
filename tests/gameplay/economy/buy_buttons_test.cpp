/*
 * Checks which buttons a type and flag select, and how a buy button follows money and free cells.
 * Both functions under test pick a branch by EBtnType and throw std::out_of_range for a value they
 * do not know. The second test calls EvaluateBuyButton on real components and reads the result
 * back from them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/economy/buy_buttons.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"
#include "tests/gameplay/grid_fixture.h"

namespace gameplay_test {
namespace {

TEST(ButtonsShownTest, SetButtonsStateTable) {
    struct Case {
        EBtnType type;
        bool state;
        ButtonsShown expected;
    };
    // With true only the named button shows, and with false the other two do. The type all has no
    // others, so its flag shows or hides the three together.
    const Case cases[] = {
        {EBtnType::melee, true, {true, false, false}},
        {EBtnType::melee, false, {false, true, true}},
        {EBtnType::range, true, {false, true, false}},
        {EBtnType::range, false, {true, false, true}},
        {EBtnType::fight, true, {false, false, true}},
        {EBtnType::fight, false, {true, true, false}},
        {EBtnType::all, true, {true, true, true}},
        {EBtnType::all, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonsShownFor(c.type, c.state), c.expected)
            << static_cast<int>(c.type) << " " << c.state;
    }
    EXPECT_THROW(ButtonsShownFor(static_cast<EBtnType>(7), true), std::out_of_range);
}

class BuyButtonTest : public GridFixture {};

TEST_F(BuyButtonTest, EnabledOnlyWhenAffordableWithAFreeCellAndThePriceAlwaysWritten) {
    engine::SceneObject& object = MakeCanvas("Buttons");
    auto& button =
        MakeImage(object, "Melee", {0, 0}, {10, 10}).Owner().AddComponent<engine::ui::Button>();
    auto& text =
        MakeRect(object, "Cost", {0, 0}, {10, 10}).Owner().AddComponent<engine::ui::Text>();
    auto& look = object.AddComponent<CUiBtnGrayscale>();
    // The struct holds pointers, so the checks below read the same components that the call has
    // changed.
    BuyButton buy{&button, &text, &look};
    data->MeleePriceId = 2;  // price 7
    struct Case {
        float money;
        bool freeCell;
        bool enabled;
    };
    // Both conditions are needed. Money equal to the price of 7 is enough and 6.99 is not; the
    // last row follows two refusals and shows that the button can be switched on again.
    const Case cases[] = {{7.0f, true, true},
                          {6.99f, true, false},
                          {7.0f, false, false},
                          {0.0f, false, false},
                          {100.0f, true, true}};
    for (const Case& c : cases) {
        data->Money = c.money;
        // Emptying the text before each call proves that the price is written again even when the
        // button ends up disabled.
        text.SetText("");
        EvaluateBuyButton(EBtnType::melee, *economy, c.freeCell, buy);
        EXPECT_EQ(look.isActive.Value(), c.enabled) << c.money << " " << c.freeCell;
        EXPECT_EQ(button.Interactable(), c.enabled) << c.money << " " << c.freeCell;
        EXPECT_EQ(text.GetText(), "7");
    }
    // The fight button has no price, so its evaluation must leave the text alone.
    data->Money = 0.0f;
    text.SetText("untouched");
    EvaluateBuyButton(EBtnType::fight, *economy, true, buy);
    EXPECT_EQ(text.GetText(), "untouched");
    EXPECT_THROW(EvaluateBuyButton(static_cast<EBtnType>(9), *economy, true, buy),
                 std::out_of_range);
}

}  // namespace
}  // namespace gameplay_test
