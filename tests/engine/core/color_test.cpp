// Conversions between RGB and HSV, the way the blink colours are made from a material's colour.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/color.h"

namespace {

using engine::Color;
using engine::Hsv;

// One colour in both forms, used as input and as expected result in turn. Hue is a fraction of a
// full turn, so yellow is 1/6 and blue 2/3.
struct HsvCase {
    const char* name;
    Color rgb;
    Hsv hsv;
};

class ColorHsvTest : public ::testing::TestWithParam<HsvCase> {};

// Compares channel by channel with a small tolerance, since the conversions round; a failure names
// the channel that is off.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_P(ColorHsvTest, ConvertsBothWays) {
    const HsvCase& c = GetParam();
    const Hsv hsv = engine::RgbToHsv(c.rgb);
    EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
    EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
    EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
    // Hsv carries no alpha, so it is passed beside it; the grey row, with alpha 0.3, shows that it
    // comes through.
    ExpectColorNear(engine::HsvToRgb(c.hsv, c.rgb.a), c.rgb);
}

// PaleTeal by hand: the largest channel is 0.8 and the smallest 0.4, so saturation is 0.4 / 0.8 =
// 0.5, and with green largest the hue is (2 + (0.7 - 0.4) / 0.4) / 6 = 0.458333. The row names
// become test names, which is why they are single words of letters.
INSTANTIATE_TEST_SUITE_P(
    NamedColours, ColorHsvTest,
    ::testing::Values(
        HsvCase{"Black", {0, 0, 0}, {0, 0, 0}}, HsvCase{"White", {1, 1, 1}, {0, 0, 1}},
        HsvCase{"Grey", {0.5f, 0.5f, 0.5f, 0.3f}, {0, 0, 0.5f}},
        HsvCase{"Red", {1, 0, 0}, {0, 1, 1}}, HsvCase{"Yellow", {1, 1, 0}, {1.0f / 6, 1, 1}},
        HsvCase{"Green", {0, 1, 0}, {1.0f / 3, 1, 1}}, HsvCase{"Cyan", {0, 1, 1}, {0.5f, 1, 1}},
        HsvCase{"Blue", {0, 0, 1}, {2.0f / 3, 1, 1}},
        HsvCase{"Magenta", {1, 0, 1}, {5.0f / 6, 1, 1}},
        HsvCase{"Rose", {1, 0, 0.5f}, {11.0f / 12, 1, 1}},
        HsvCase{"DarkOrange", {0.6f, 0.3f, 0.0f}, {1.0f / 12, 1, 0.6f}},
        HsvCase{"PaleTeal", {0.4f, 0.8f, 0.7f}, {0.458333f, 0.5f, 0.8f}},
        HsvCase{"OverBright", {2, 1, 1}, {0, 0.5f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Hues wrap by whole turns: -1/3 is the same as 2/3, blue, and 2.5 the same as 0.5, cyan. A
// saturation of 3 acts as 1 and a negative value gives black. A NaN hue reads as 0, which is red,
// and an infinite value as 0, which is black.
TEST(ColorHsvEdgeTest, HueWrapsSaturationClampsAndBadNumbersCountAsZero) {
    ExpectColorNear(engine::HsvToRgb({1.0f, 1, 1}), {1, 0, 0});
    ExpectColorNear(engine::HsvToRgb({-1.0f / 3, 1, 1}), {0, 0, 1});
    ExpectColorNear(engine::HsvToRgb({2.5f, 1, 1}), {0, 1, 1});
    ExpectColorNear(engine::HsvToRgb({0, 3, 1}), {1, 0, 0});
    ExpectColorNear(engine::HsvToRgb({0, 0.5f, -2}), {0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ExpectColorNear(engine::HsvToRgb({nan, 1, 1}), {1, 0, 0});
    ExpectColorNear(engine::HsvToRgb({0.5f, 1, inf}), {0, 0, 0});
}

TEST(ColorHsvEdgeTest, AHueKeptWithNewSaturationAndValueMakesTheBlinkColour) {
    const Hsv start = engine::RgbToHsv({0.2f, 0.4f, 0.9f, 0.5f});
    // Saturation and value both stay above zero; with either at zero the colour would be a grey or
    // black and the hue could not be read back.
    const Color blink = engine::HsvToRgb({start.h, 0.6f, 0.2f});
    const Hsv back = engine::RgbToHsv(blink);
    EXPECT_NEAR(back.h, start.h, 1e-5f);
    EXPECT_NEAR(back.s, 0.6f, 1e-5f);
    EXPECT_NEAR(back.v, 0.2f, 1e-5f);
    // The alpha of 0.5 is lost on the way through Hsv, and a call without an alpha gives 1.
    EXPECT_EQ(blink.a, 1.0f);
}

}  // namespace
