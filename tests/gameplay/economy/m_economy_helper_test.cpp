/*
 * Checks the economy's rules: how many units a level grants, how prices rise and stay within int,
 * when money suffices, and how a buy button looks. Most tests write the config and saved data
 * directly and then ask the economy helper or click through the game's commands, so results must
 * follow the current values. The button test builds its own images and text and compares what they
 * show after isActive changes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/config/price_rule.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"
#include "gameplay/economy/s_ui_btn_grayscale.h"
#include "tests/gameplay/grid_fixture.h"

namespace gameplay_test {
namespace {

class EconomyTest : public GridFixture {
protected:
    EconomyConfig& Economy() { return *config->Economy(); }
};

TEST_F(EconomyTest, UnitCountTable) {
    struct Case {
        int level;
        MinMaxInt bounds;
        int everyXLevels;
        int expected;
    };
    // With a step of 3 the rows fit 5 + (level + 1) / 3 in whole numbers, held within the bounds:
    // level 4 gives 5 + 1 = 6 and level 5 gives 5 + 2 = 7. Level 20 would give 12, which the
    // bounds (5, 8) cut to 8.
    const Case cases[] = {
        {0, {1, 100}, 3, 5},
        {1, {1, 100}, 3, 5},
        {2, {1, 100}, 3, 6},
        {4, {1, 100}, 3, 6},
        {5, {1, 100}, 3, 7},
        {7, {1, 100}, 3, 7},
        {8, {1, 100}, 3, 8},
        {20, {5, 8}, 3, 8},
        {0, {0, 0}, 3, 0},
        {20, {0, 0}, 3, 0},
        // No growth when the step is not positive (it would divide by zero).
        {20, {1, 100}, 0, 5},
        {20, {1, 100}, -2, 5},
        // Crossed bounds give the lower one.
        {0, {9, 4}, 3, 9},
    };
    for (const Case& c : cases) {
        data->Level = c.level;
        Economy().minMaxUnits = c.bounds;
        Economy().unitsEveryXLvl = c.everyXLevels;
        EXPECT_EQ(economy->GetCurUnitsCount(), c.expected)
            << "level " << c.level << ", bounds (" << c.bounds.min << ", " << c.bounds.max
            << "), every " << c.everyXLevels;
    }
}

TEST_F(EconomyTest, PricesRiseWithEachPurchaseOfTheirOwnTypeOnly) {
    Show();
    data->Money = 100.0f;
    std::vector<float> moneyAfter;
    for (int i = 0; i < 3; ++i) {
        game->MeleeButtonClicked.Execute();
        moneyAfter.push_back(data->Money.Value());
    }
    // The price is 5 plus 1 for each earlier purchase of the same type: 100 - 5 = 95, then - 6 =
    // 89, then - 7 = 82. The next melee unit costs 8, while the first ranged one still costs 5 and
    // leaves 77.
    EXPECT_EQ(moneyAfter, (std::vector<float>{95.0f, 89.0f, 82.0f})) << "5, 6 and 7 paid";
    EXPECT_EQ(economy->GetCurMeleePrice(), 8);
    EXPECT_EQ(economy->GetCurRangePrice(), 5);
    game->RangeButtonClicked.Execute();
    EXPECT_EQ(data->Money.Value(), 77.0f);
    EXPECT_EQ(data->RangePriceId.Value(), 1);
    EXPECT_EQ(data->MeleePriceId.Value(), 3);
}

// Before the fix a large counter wrapped the price negative, so every click bought.
TEST_F(EconomyTest, PricesSaturateInsteadOfWrapping) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // The arguments are the base price, the purchase counter and the rise per purchase: 5 + 1 * 1
    // = 6. Results beyond int stop at its nearest limit, in both directions, so a negative rise
    // ends at the minimum.
    EXPECT_EQ(SaturatedPrice(5, 1, 1), 6);
    EXPECT_EQ(SaturatedPrice(5, kTop, 2), kTop);
    EXPECT_EQ(SaturatedPrice(kTop, 1, 1), kTop);
    EXPECT_EQ(SaturatedPrice(5, kTop, -3), std::numeric_limits<int>::min());
    Economy().meleePriceDelta = 3;
    // Half the maximum times a rise of 3 is about one and a half times what int holds, so the
    // product alone would overflow before the base price is added.
    data->MeleePriceId = kTop / 2;
    data->RangePriceId = kTop;
    EXPECT_EQ(economy->GetCurMeleePrice(), kTop);
    EXPECT_EQ(economy->GetCurRangePrice(), kTop);
    EXPECT_EQ(Economy().GetTowerPrice(kTop), kTop);
}

TEST_F(EconomyTest, MoneyEqualToThePriceIsEnough) {
    Show();
    // Just below the starting price of 5, to show that money is not rounded up before the
    // comparison.
    data->Money = 4.99f;
    EXPECT_FALSE(economy->IsEnoughForMelee());
    game->MeleeButtonClicked.Execute();
    EXPECT_EQ(data->MeleePriceId.Value(), 0) << "an unaffordable click buys nothing";
    EXPECT_EQ(data->Money.Value(), 4.99f);

    data->Money = 5.0f;
    EXPECT_TRUE(economy->IsEnoughForMelee());
    game->MeleeButtonClicked.Execute();
    EXPECT_EQ(data->Money.Value(), 0.0f);
    EXPECT_EQ(data->MeleePriceId.Value(), 1);

    // Comparisons with NaN are false, so the check has to ask whether money is at least the price.
    // Asking whether it is less and negating the answer would allow the purchase.
    data->Money = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(economy->IsEnoughForRange()) << "a money value that is not a number buys nothing";
}

TEST_F(EconomyTest, ButtonLookFollowsTypeAndFlag) {
    // A reference into the live config, so these paths are what the buttons read. Every slot gets
    // a different name, which exposes a mixed-up one; the grey price look is a single entry shared
    // by both types.
    GameScreenIconsGrayscaleConfig& look = *config->GrayscaleConfig();
    look.btnMeleeColored.path = "btnMC";
    look.iconMeleeColored.path = "iconMC";
    look.coinMeleeColored.path = "coinMC";
    look.priceMeleeColored.path = "priceMC";
    look.btnMeleeGrayscale.path = "btnMG";
    look.iconMeleeGrayscale.path = "iconMG";
    look.coinMeleeGrayscale.path = "coinMG";
    look.btnRangeColored.path = "btnRC";
    look.iconRangeColored.path = "iconRC";
    look.coinRangeColored.path = "coinRC";
    look.priceRangeColored.path = "priceRC";
    look.btnRangeGrayscale.path = "btnRG";
    look.iconRangeGrayscale.path = "iconRG";
    look.coinRangeGrayscale.path = "coinRG";
    look.priceGrayscale.path = "priceG";
    Rt().CreateObject("SUiBtnGrayscale").AddComponent<SUiBtnGrayscale>();

    struct Case {
        EBtnType type;
        bool active;
        const char* main;
        const char* icon;
        const char* coin;
        const char* price;
    };
    const Case cases[] = {
        {EBtnType::melee, true, "btnMC", "iconMC", "coinMC", "priceMC"},
        {EBtnType::melee, false, "btnMG", "iconMG", "coinMG", "priceG"},
        {EBtnType::range, true, "btnRC", "iconRC", "coinRC", "priceRC"},
        {EBtnType::range, false, "btnRG", "iconRG", "coinRG", "priceG"},
        {EBtnType::fight, true, "", "", "", ""},
        {EBtnType::all, false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        engine::SceneObject& object = MakeCanvas("Button");
        engine::ui::Image& main = MakeImage(object, "Main", {0, 0}, {10, 10});
        engine::ui::Image& icon = MakeImage(object, "Icon", {0, 0}, {10, 10});
        engine::ui::Image& coin = MakeImage(object, "Coin", {0, 0}, {10, 10});
        auto& price =
            MakeRect(object, "Price", {0, 0}, {10, 10}).Owner().AddComponent<engine::ui::Text>();
        // The old values differ from every expected one, so a button that leaves a part untouched
        // fails.
        main.SetSprite("old");
        price.SetFontMaterial("old");
        // The object stays inactive while the button's fields are filled in, so that it becomes
        // active with its type and all four parts already set.
        object.SetActive(false);
        CUiBtnGrayscale& button = object.AddComponent<CUiBtnGrayscale>();
        button.type = c.type;
        button.btnMain = &main;
        button.btnIcon = &icon;
        button.btnCoinIcon = &coin;
        button.priceTxt = &price;
        object.SetActive(true);
        Step();
        button.isActive = c.active;
        if (!c.active) {
            // The flag starts false; show the active look first to see the change back.
            button.isActive = true;
            button.isActive = false;
        }
        EXPECT_EQ(main.Sprite(), c.main);
        EXPECT_EQ(icon.Sprite(), c.icon);
        EXPECT_EQ(coin.Sprite(), c.coin);
        EXPECT_EQ(price.FontMaterial(), c.price);
    }
}

}  // namespace
}  // namespace gameplay_test
