/*
 * Checks how the safe area of a screen, the part clear of notches and insets, becomes the anchors
 * of a full-screen rectangle. The rule is tested first as plain arithmetic, then through two
 * components in a running scene: one that refits the rectangle frame after frame, and one that
 * fits it a single time. The component tests share a route: set the safe area on the screen
 * service, add the component to a content rectangle, run a frame, and compare the anchors with one
 * of the constants below. Those constants hold for a 1080 x 1920 screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/application.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "gui/safe_area/safe_area.h"
#include "gui/safe_area/safe_area_fitter.h"
#include "gui/safe_area/safe_area_rules.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::RuntimePlatform;
using engine::input::ScreenRect;
using Vessmark::Gui::SafeArea;
using Vessmark::Gui::SafeAreaAnchors;
using Vessmark::Gui::SafeAreaFitter;
using Platforms = Vessmark::Gui::SafeAreaFitter::TargetPlatforms;

// A phone of 1080 x 1920 whose top 120 pixels hold a notch, and one with 60-pixel side insets.
const ScreenRect kTopNotch{{0, 0}, {1080, 1800}};
const ScreenRect kSideInsets{{60, 0}, {960, 1920}};
const ScreenRect kBoth{{60, 0}, {960, 1800}};
const SafeAreaAnchors kWhole{{0, 0}, {1, 1}};
// 1800 / 1920 = 0.9375, so the top sixteenth of the height is left to the notch.
const SafeAreaAnchors kBelowNotch{{0, 0}, {1, 1800.0f / 1920}};
// A ScreenRect holds a corner and a size, while the anchors hold two corners: the right edge is 60
// + 960 = 1020 pixels, hence 1020 / 1080.
const SafeAreaAnchors kBetweenInsets{{60.0f / 1080, 0}, {1020.0f / 1080, 1}};
const SafeAreaAnchors kInsideBoth{{60.0f / 1080, 0}, {1020.0f / 1080, 1800.0f / 1920}};

TEST(SafeAreaRulesTest, AnchorsAreTheAreaAsFractionsOfTheScreenAndNoneWithoutASize) {
    const glm::vec2 phone{1080, 1920};
    EXPECT_EQ(Vessmark::Gui::AnchorsForSafeArea({{0, 0}, phone}, phone), kWhole);
    EXPECT_EQ(Vessmark::Gui::AnchorsForSafeArea(kBoth, phone), kInsideBoth);
    // A headless run may have no screen at all: no fraction, rather than NaN anchors.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sizes fail in different ways: zero on both axes or on just one, a NaN, which no
    // comparison for equality with zero catches, and a negative width. One bad axis is enough to
    // refuse the whole result.
    for (const glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(1080, 0), glm::vec2(0, 1920),
                                   glm::vec2(nan, 1920), glm::vec2(-1080, 1920)}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        EXPECT_EQ(Vessmark::Gui::AnchorsForSafeArea({{0, 0}, {0, 0}}, screen), std::nullopt);
        EXPECT_EQ(Vessmark::Gui::AnchorsForSafeArea(kTopNotch, screen), std::nullopt);
    }
}

class SafeAreaTest : public testing_support::UiFixture {
protected:
    engine::input::Screen& Screen() { return Rt().Service<engine::input::Screen>(); }

    // A full-screen child of a canvas, as the panels' content is.
    engine::ui::RectTransform& Content() {
        // A new canvas is made at each call, so a caller in a loop has to remove the old one
        // itself.
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        auto& rect = canvas.CreateChild("Content").ReplaceTransform<engine::ui::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
    static SafeAreaAnchors AnchorsOf(const engine::ui::RectTransform& rect) {
        return {rect.AnchorMin(), rect.AnchorMax()};
    }
};

TEST_F(SafeAreaTest, TheFitterFollowsTheSafeAreaOnTheAxesItFitsOnThePlatformsItServes) {
    // The platforms value is the fitter's setting, runningOn what the application reports. An
    // expected kWhole means either that the fitter did not act or that no fitted axis had an
    // inset.
    struct Case {
        const char* name;
        Platforms platforms;
        RuntimePlatform runningOn;
        bool fitHorizontaly;
        bool fitVerticaly;
        ScreenRect safeArea;
        SafeAreaAnchors expected;
    };
    const Case cases[] = {
        {"both axes", Platforms::All, RuntimePlatform::Desktop, true, true, kBoth, kInsideBoth},
        {"the notch alone", Platforms::All, RuntimePlatform::Desktop, true, true, kTopNotch,
         kBelowNotch},
        {"not vertically: full height, the width fitted", Platforms::All, RuntimePlatform::Android,
         true, false, kBoth, kBetweenInsets},
        {"not vertically under a notch: nothing to fit", Platforms::All, RuntimePlatform::Android,
         true, false, kTopNotch, kWhole},
        {"not horizontally: full width", Platforms::All, RuntimePlatform::Desktop, false, true,
         kBoth, kBelowNotch},
        {"neither axis", Platforms::All, RuntimePlatform::Desktop, false, false, kBoth, kWhole},
        {"Android on a desktop", Platforms::Android, RuntimePlatform::Desktop, true, true, kBoth,
         kInsideBoth},
        {"Android on Android", Platforms::Android, RuntimePlatform::Android, true, true, kBoth,
         kInsideBoth},
        // The choice names no platform check: IOS acts only inside an editor, even on iOS.
        {"IOS on Android", Platforms::IOS, RuntimePlatform::Android, true, true, kBoth, kWhole},
        {"IOS on iOS", Platforms::IOS, RuntimePlatform::Ios, true, true, kBoth, kWhole},
        {"IOS in the editor", Platforms::IOS, RuntimePlatform::Editor, true, true, kBoth,
         kInsideBoth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Platform, safe area and settings are all in place before the frame runs, since the
        // anchors are checked after this one frame.
        Rt().App().SetPlatform(c.runningOn);
        Screen().SetSafeArea(c.safeArea);
        engine::ui::RectTransform& rect = Content();
        auto& fitter = rect.Owner().AddComponent<SafeAreaFitter>();
        fitter.platforms = c.platforms;
        fitter.fitHorizontaly = c.fitHorizontaly;
        fitter.fitVerticaly = c.fitVerticaly;
        Step();
        EXPECT_EQ(AnchorsOf(rect), c.expected);
        // The test never assigns this reference, so the fitter has to find the rectangle on its
        // own object.
        EXPECT_EQ(fitter.rectTransform.Get(), &rect);
        // The parent of the content is the canvas, so this removes what the case built. The frame
        // after it runs before the next case changes the platform and the safe area.
        Rt().Destroy(*rect.Owner().Parent());
        Step();
    }
}

TEST_F(SafeAreaTest, TheFitterFollowsEveryChangeAndTheDesktopSafeAreaIsTheWholeScreen) {
    engine::ui::RectTransform& rect = Content();
    auto& fitter = rect.Owner().AddComponent<SafeAreaFitter>();
    Step();
    EXPECT_EQ(AnchorsOf(rect), kWhole);
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(fitter.lastSafeArea, (ScreenRect{{0, 0}, {1080, 1920}}));

    Screen().SetSafeArea(kTopNotch);
    Step();
    EXPECT_EQ(AnchorsOf(rect), kBelowNotch);
    EXPECT_EQ(fitter.lastSafeArea, kTopNotch);
    // The rectangle's own size is in canvas units, never the same numbers as the pixel area, so
    // the fitter sets the anchors again each frame: a change made by hand does not last.
    rect.SetAnchorMax({1, 1});
    Step();
    EXPECT_EQ(AnchorsOf(rect), kBelowNotch);

    // A resize gives a whole screen as the safe area again.
    Screen().SetSize(720, 1280);
    Step();
    EXPECT_EQ(AnchorsOf(rect), kWhole);
    EXPECT_EQ(fitter.lastSafeArea, (ScreenRect{{0, 0}, {720, 1280}}));
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(SafeAreaTest, SafeAreaFitsOnceAtTheEndOfItsFirstFrame) {
    Screen().SetSafeArea(kTopNotch);
    engine::ui::RectTransform& rect = Content();
    auto& safeArea = rect.Owner().AddComponent<SafeArea>();
    // The reference is set while the component is being added, before any frame runs.
    EXPECT_EQ(safeArea.panel.Get(), &rect);
    EXPECT_EQ(AnchorsOf(rect), kWhole) << "nothing before the first frame has ended";
    Step();
    EXPECT_EQ(AnchorsOf(rect), kBelowNotch);
    EXPECT_EQ(safeArea.safeAreaRect, kTopNotch);

    Screen().SetSafeArea(kBoth);
    // Following the screen would now move the left anchor from 0 to 60 / 1080, as in kInsideBoth.
    RunFrames(3);
    EXPECT_EQ(AnchorsOf(rect), kBelowNotch) << "later changes are not followed";
}

TEST_F(SafeAreaTest, SafeAreaOnAnObjectWithoutRectTransformIsReportedAndDestroysIt) {
    engine::SceneObject& plain = Rt().CreateObject("Plain");
    engine::Ref<engine::SceneObject> object(plain);
    plain.AddComponent<SafeArea>();
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "Cannot apply safe area - no RectTransform found on Plain"),
              1);
    Step();
    // The Ref turns false once its object is destroyed, so it can still be asked here, where using
    // plain would not be allowed.
    EXPECT_FALSE(object);
}

}  // namespace
