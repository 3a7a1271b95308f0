/*
 * Checks sprites built from raw pixels and the generated rounded rectangle. Pixels are four bytes
 * each, row by row, with alpha last, and the tests index them directly. A border that does not fit
 * costs the sprite only its border, while a bad corner radius yields no sprite at all; each logs
 * one error. The log is cleared before each such case so that counts do not add up.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_shapes.h"
#include "tests/support/runtime_fixture.h"

namespace {

using SpriteTest = testing_support::RuntimeFixture;
using engine::SpriteBorder;

// Width is widened before multiplying, so the byte count is not computed in int.
std::vector<unsigned char> Opaque(int width, int height) {
    return std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4, 255);
}

// The first and third border values share the width, the second and fourth the height. On a 10 x 8
// image {5, 0, 5, 8} just fits, while {6, 1, 5, 1} needs 11 across and {1, 4, 1, 5} needs 9 down.
TEST_F(SpriteTest, ABorderThatDoesNotFitIsRefusedAndTheSpriteKept) {
    struct Case {
        const char* name;
        SpriteBorder border;
        bool kept;
    };
    for (const Case c :
         {Case{"fits exactly", {5, 0, 5, 8}, true}, Case{"none", {}, true},
          Case{"negative", {-1, 2, 2, 2}, false}, Case{"wider than the image", {6, 1, 5, 1}, false},
          Case{"taller than the image", {1, 4, 1, 5}, false}}) {
        ClearLogged();
        const engine::Sprite sprite("Panel", 10, 8, Opaque(10, 8), c.border);
        EXPECT_FALSE(sprite.Empty()) << c.name;
        EXPECT_EQ(sprite.Border(), c.kept ? c.border : SpriteBorder{}) << c.name;
        EXPECT_EQ(CountLogged(engine::LogType::Error, "does not fit a 10 x 8 image"),
                  c.kept ? 0 : 1)
            << c.name;
    }
}

TEST_F(SpriteTest, RoundedRectangleHasRoundCornersAndItsRadiusAsBorder) {
    for (const int radius : {2, 4, 12}) {
        const auto sprite = engine::MakeRoundedRectangleSprite("Button", radius);
        ASSERT_NE(sprite, nullptr);
        // Two corners plus a two-pixel middle: radius 12 gives 26, the row length used for the
        // diagonal below.
        const int size = 2 * radius + 2;
        ASSERT_EQ(sprite->Width(), size);
        ASSERT_EQ(sprite->Height(), size);
        EXPECT_EQ(sprite->Border(), (SpriteBorder{radius, radius, radius, radius}));
        const auto alpha = [&](int x, int y) {
            return static_cast<int>(
                sprite->Pixels()[(static_cast<std::size_t>(y) * size + x) * 4 + 3]);
        };
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_LT(alpha(x, y), 128) << "radius " << radius << ": the very corner is cut";
        }
        // The middle of each edge and the centre are solid.
        for (const auto& [x, y] : {std::pair{radius, 0},
                                   {0, radius},
                                   {size - 1, radius},
                                   {radius, size - 1},
                                   {radius, radius}}) {
            EXPECT_EQ(alpha(x, y), 255) << "radius " << radius;
        }
        EXPECT_EQ(sprite->Pixels()[0], 255) << "white, to be tinted";
    }
    // Along the diagonal the rim fades from transparent to solid.
    const auto sprite = engine::MakeRoundedRectangleSprite("Cell", 12);
    // Starts below any alpha, so a fully transparent first pixel passes.
    int previous = -1;
    for (int i = 0; i < 12; ++i) {
        // Pixel (i, i) from the corner inwards; alpha may not drop on the way and must reach 255
        // by the last step, i = 11.
        const int a = sprite->Pixels()[(static_cast<std::size_t>(i) * 26 + i) * 4 + 3];
        EXPECT_GE(a, previous);
        previous = a;
    }
    EXPECT_EQ(previous, 255);
}

TEST_F(SpriteTest, RoundedRectangleRefusesABadRadius) {
    // Zero, a negative value and the first one past the upper limit.
    for (const int radius : {0, -3, engine::kMaxRoundedRadius + 1}) {
        ClearLogged();
        EXPECT_EQ(engine::MakeRoundedRectangleSprite("Button", radius), nullptr);
        EXPECT_EQ(CountLogged(engine::LogType::Error, "refused corner radius"), 1) << radius;
    }
}

}  // namespace
