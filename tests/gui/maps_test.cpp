/*
 * Checks how the colour and sprite maps look up a key: exact match, first entry wins, and a
 * fallback on a miss. Method and index operator are tried side by side.
 */
#include <gtest/gtest.h>

#include "gui/maps/colors_map.h"
#include "gui/maps/sprites_map.h"

namespace {

using engine::Color;
using Vessmark::Gui::ColorsMap;
using Vessmark::Gui::SpritesMap;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(MapsTest, ColoursResolveByTheFirstExactKeyElseTheDefaultOrWhite) {
    // The two entries for Gold differ in colour, so the result shows which one was taken.
    const ColorsMap map({{"Gold", kGreen}, {"Coin", kBlue}, {"Gold", kRed}});
    EXPECT_EQ(map.GetColor("Gold"), kGreen) << "the first of two entries with one key";
    EXPECT_EQ(map["Coin"], kBlue);
    EXPECT_EQ(map.GetColor("Coin", kRed), kBlue) << "a default only stands in for a miss";

    // Differences in case or a trailing space count as a miss; keys are neither folded nor
    // trimmed.
    for (const char* missing : {"missing", "gold", "Gold ", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(map.GetColor(missing, kRed), kRed);
        EXPECT_EQ(map.GetColor(missing), Color::White());
        EXPECT_EQ(map[missing], Color::White());
    }
    // A map without entries still honours the caller's default.
    EXPECT_EQ(ColorsMap().GetColor("Gold", kBlue), kBlue);
}

TEST(MapsTest, SpritesResolveByTheFirstExactKeyElseNone) {
    const SpritesMap map(
        {{"Coin", "Sprites/Coin"}, {"Gem", "Sprites/Gem"}, {"Coin", "Sprites/OldCoin"}});
    EXPECT_EQ(map.GetSprite("Coin"), "Sprites/Coin");
    EXPECT_EQ(map["Gem"], "Sprites/Gem");
    for (const char* missing : {"missing", "coin", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(map.GetSprite(missing), "");
        EXPECT_EQ(map[missing], "");
    }
    EXPECT_EQ(SpritesMap().GetSprite("Coin"), "");
}

}  // namespace
