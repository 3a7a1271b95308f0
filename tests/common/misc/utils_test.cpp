/*
 * Checks short number texts, culture-independent float parsing and the switching of a material's
 * render mode. The text tests run tables through pure functions. The material tests apply modes to
 * one material in turn, so they also show whether a mode clears what the previous one had set.
 */
#include "common/misc/utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Tarnwick::Common::Misc::Utils;

struct FormatCase {
    float value;
    const char* text;
};

TEST(UtilsFormatFloatTest, ShortTextsByMagnitude) {
    // The suffix is chosen before rounding: 999999 is still below a million, so it is scaled to
    // 999.999 and becomes 1000k, not 1m. Small values keep one decimal unless it is zero, and
    // -0.04 loses its sign. Past the last suffix the number just grows, as in 300ud.
    const FormatCase cases[] = {
        {12.34f, "12.3"}, {12.0f, "12"},        {0.0f, "0"},        {-5.55f, "-5.6"},
        {-0.04f, "0"},    {99.96f, "100"},      {250.0f, "250"},    {999.4f, "999"},
        {1600.0f, "2k"},  {999999.0f, "1000k"}, {2600000.0f, "3m"}, {1000000.0f, "1m"},
        {1.4e9f, "1b"},   {1e12f, "1tr"},       {2e12f, "2tr"},     {3e15f, "3qa"},
        {4e18f, "4qu"},   {5e21f, "5sp"},       {5e24f, "5sp"},     {6e27f, "6ot"},
        {7e30f, "7nn"},   {8e33f, "8dc"},       {9e36f, "9ud"},     {3e38f, "300ud"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Utils::FormatFloat(c.value), c.text) << c.value;
    }
    EXPECT_EQ(Utils::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "");
}

// Midpoints of the written digits round away from zero, as custom number formats do; the float
// is first taken to 7 significant digits, so 1.05f (1.04999995...) counts as a midpoint.
TEST(UtilsFormatFloatTest, MidpointsRoundAwayFromZero) {
    // 999.5 is below a thousand, so it rounds to 1000 without a suffix, while 2500 is scaled to
    // 2.5 first and then rounds to 3k.
    const FormatCase cases[] = {
        {12.25f, "12.3"}, {0.05f, "0.1"},   {1.05f, "1.1"},  {-12.25f, "-12.3"}, {2.45f, "2.5"},
        {250.5f, "251"},  {999.5f, "1000"}, {2500.0f, "3k"}, {1500.0f, "2k"},    {3.5e6f, "4m"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Utils::FormatFloat(c.value), c.text) << c.value;
    }
}

TEST(UtilsStringToFloatTest, ReadsCommaOrPointInAnyCulture) {
    struct Case {
        const char* text;
        float value;
    };
    // The sign may also follow the number, even after an exponent or a space: " 2e1- " is -20.
    const Case cases[] = {
        {"3,25", 3.25f},    {"3.25", 3.25f},  {" -1.5e2 ", -150.0f}, {"+2", 2.0f},
        {"7", 7.0f},        {".5", 0.5f},     {"3.25-", -3.25f},     {"3,25+", 3.25f},
        {" 2e1- ", -20.0f}, {"0.5 -", -0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Utils::StringToFloat(c.text), c.value) << c.text;
    }
}

TEST(UtilsStringToFloatTest, RejectsTextThatIsNotANumber) {
    // A sign is allowed at one end only, and a number may hold a single separator, so "3,2,5" is
    // not read as grouped digits.
    for (const char* text : {"", "  ", "abc", "3,2,5", "1.2.3", "12x", "+-1", "--1", "1 2", "-",
                             "-3.25-", "+3.25-", "3.25--", "3.25-+", "abc-", "1e-"}) {
        EXPECT_THROW(Utils::StringToFloat(text), std::invalid_argument) << text;
    }
    // This text is well formed but exceeds the largest float, about 3.4e38, so it fails with a
    // different exception.
    EXPECT_THROW(Utils::StringToFloat("1e40"), std::out_of_range);
}

using ChangeRenderModeTest = testing_support::RuntimeFixture;

struct RenderModeCase {
    Utils::BlendMode mode;
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
};

TEST_F(ChangeRenderModeTest, EachModeSetsItsBlendSettings) {
    namespace property = engine::shader_property;
    // At most one of the three keywords is on per mode, and Opaque has none. Fade and Transparent
    // share the queue and leave depth writing off; they differ in source factor and keyword.
    const RenderModeCase cases[] = {
        {Utils::BlendMode::Opaque, 1, 0, 1, false, false, false, 2000},
        {Utils::BlendMode::Cutout, 1, 0, 1, true, false, false, 2450},
        {Utils::BlendMode::Fade, 5, 10, 0, false, true, false, 3000},
        {Utils::BlendMode::Transparent, 1, 10, 0, false, false, true, 3000},
    };
    engine::Material material("Unit");
    // Each mode is applied over the previous one, so a keyword left on would show.
    for (const RenderModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Utils::ChangeRenderMode(material, c.mode);
        EXPECT_EQ(material.GetInt(property::kSrcBlend), c.src);
        EXPECT_EQ(material.GetInt(property::kDstBlend), c.dst);
        EXPECT_EQ(material.GetInt(property::kZWrite), c.zWrite);
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), c.alphaTest);
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), c.alphaBlend);
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
        EXPECT_EQ(material.RenderQueue(), c.queue);
    }
    // The loop applies Opaque to a fresh material only; this call shows that the queue also comes
    // back down from 3000.
    Utils::ChangeRenderMode(material, Utils::BlendMode::Opaque);
    EXPECT_EQ(material.RenderQueue(), 2000);
}

TEST_F(ChangeRenderModeTest, AnUnknownModeChangesNothing) {
    engine::Material material("Unit");
    Utils::ChangeRenderMode(material, Utils::BlendMode::Fade);
    // The version is compared in place of the single settings; the two casts lie above and below
    // the enum's values.
    const unsigned version = material.Version();
    Utils::ChangeRenderMode(material, static_cast<Utils::BlendMode>(7));
    Utils::ChangeRenderMode(material, static_cast<Utils::BlendMode>(-1));
    EXPECT_EQ(material.Version(), version);
}

}  // namespace
