#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/quality_settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gui/messages/connecting_icon.h"
#include "gui/messages/message_element.h"
#include "gui/messages/screen_message.h"
#include "tests/gameplay/screens/screens_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;
using Vessmark::Gui::ScreenMessage;

// The toast panel of the content, reached through MGui's toasts.
class ScreenMessageTest : public ScreensFixture {
protected:
    void SetQuality(int index) { Rt().Service<engine::QualitySettings>().SetIndex(index); }
    ScreenMessage& Panel() {
        ScreenMessage* panel = Gui().TryGet<ScreenMessage>();
        if (panel == nullptr) {
            throw std::runtime_error("no toast panel");
        }
        return *panel;
    }
    engine::SceneObject& Messages() { return Part(Panel(), "Messages"); }
    glm::vec2 ListPosition() {
        return engine::ui::AsRect(&Messages().GetTransform())->AnchoredPosition();
    }
    // The texts of the lines, oldest first, with "~" before a hiding one.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (engine::SceneObject* line : Messages().Children()) {
            auto* element = line->GetComponent<Vessmark::Gui::MessageElement>();
            lines.push_back((element->IsHiding() ? "~" : "") +
                            Below(*line, "Text").GetComponent<engine::ui::Text>()->GetText());
        }
        return lines;
    }
    bool IndicatorShown() { return Part(Panel(), "Connection").ActiveInHierarchy(); }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// Seven lines in one frame: the oldest two are hidden, the newest five stay. Above the lowest
// quality level the hidden ones play their quick hide and go, the list slides up by one line and
// the lines play "show"; at the lowest level they go at once, nothing slides and no trigger is
// set, and every line goes 3 s of real time after it came, even with the game paused.
TEST_F(ScreenMessageTest, SevenQuickLinesKeepTheNewestFive) {
    for (const int quality : {1, 0}) {
        SCOPED_TRACE(quality);
        SetQuality(quality);
        for (int i = 0; i < 7; ++i) {
            Gui().ShowMessage(std::to_string(i));
        }
        EXPECT_THAT(Lines(), ElementsAre("~0", "~1", "2", "3", "4", "5", "6"));
        const glm::vec2 rest = Panel()._defaultMessagesPosition;
        if (quality > 0) {
            EXPECT_EQ(ListPosition(), rest - glm::vec2(0, 7 * 96))
                << "one line lower per line, sliding up";
            RunFrames(2);
            auto* animator = Messages().Child(6).GetComponent<engine::anim::Animator>();
            EXPECT_EQ(animator->CurrentStateInfo().shortNameHash, engine::anim::NameToHash("Show"));
            RunSeconds(0.5f);
            EXPECT_THAT(Lines(), ElementsAre("2", "3", "4", "5", "6"));
            EXPECT_EQ(ListPosition(), rest);
            RunSeconds(3.0f);
            EXPECT_THAT(Lines(), ElementsAre()) << "each hid after its time and was removed";
        } else {
            EXPECT_EQ(ListPosition(), rest) << "no slide";
            Step();
            EXPECT_THAT(Lines(), ElementsAre("2", "3", "4", "5", "6"));
            auto* animator = Messages().Child(4).GetComponent<engine::anim::Animator>();
            EXPECT_EQ(animator->CurrentStateInfo().shortNameHash,
                      engine::anim::NameToHash("Visible"));
            Rt().Clock().SetTimeScale(0.0f);
            RunSeconds(2.9f);
            EXPECT_EQ(Lines().size(), 5u);
            RunSeconds(0.2f);
            EXPECT_THAT(Lines(), ElementsAre());
            Rt().Clock().SetTimeScale(1.0f);
        }
    }
}

// The slide counts real frame time, so it also runs while the game is paused, and it ends on
// the frame after the one it arrived in.
TEST_F(ScreenMessageTest, TheSlideRunsOnUnscaledTime) {
    Gui().ShowMessage("first");
    RunSeconds(1.0f);
    Rt().Clock().SetTimeScale(0.0f);
    Gui().ShowAlert("second");
    const glm::vec2 rest = Panel()._defaultMessagesPosition;
    Step(0.125f);
    EXPECT_NEAR(ListPosition().y, rest.y - 48.0f, 0.01f);
    EXPECT_TRUE(Panel().IsSliding());
    Step(0.125f);
    EXPECT_EQ(ListPosition(), rest);
    EXPECT_TRUE(Panel().IsSliding());
    Step();
    EXPECT_FALSE(Panel().IsSliding());
}

// The first toast shows the panel as a persistent entry of the stack; later toasts reuse it.
TEST_F(ScreenMessageTest, TheFirstToastShowsThePanelLaterOnesReuseIt) {
    Gui().ShowMessage("one");
    ScreenMessage* panel = Gui().TryGet<ScreenMessage>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Mode(), Vessmark::Gui::DisplayMode::Persistent);
    Gui().ShowAlert("two");
    Gui().ShowConnection(true, "three");
    EXPECT_EQ(Gui().GetAll<ScreenMessage>().size(), 1u);
    EXPECT_THAT(Lines(), ElementsAre("one", "two"));
}

// A slide of no duration puts the list in its place at once and ends the next frame.
TEST_F(ScreenMessageTest, ASlideOfNoDurationArrivesAtOnce) {
    Gui().ShowMessage("first");
    RunSeconds(1.0f);
    Panel()._slideUpDuration = 0.0f;
    Gui().ShowMessage("second");
    EXPECT_EQ(ListPosition(), Panel()._defaultMessagesPosition);
    Step();
    EXPECT_FALSE(Panel().IsSliding());
}

// The three kinds of line differ in their colour only.
TEST_F(ScreenMessageTest, AlertsKeepTheTemplateColourMessagesAreWhiteWarningsYellow) {
    Gui().ShowAlert("alert");
    Gui().ShowMessage("message");
    Gui().ShowWarning("warning", 0.0f);
    const engine::Color templateColour =
        Below(Part(Panel(), "MessageLine"), "Text").GetComponent<engine::ui::Text>()->GetColor();
    std::vector<engine::Color> colours;
    for (engine::SceneObject* line : Messages().Children()) {
        colours.push_back(Below(*line, "Text").GetComponent<engine::ui::Text>()->GetColor());
    }
    EXPECT_THAT(colours,
                ElementsAre(templateColour, engine::Color::White(), ScreenMessage::kWarningColor));
}

// A delayed warning waits game time; a cross-fade of the panel started meanwhile (here by a
// connection start) stops the panel's routines, and with them the pending warning.
TEST_F(ScreenMessageTest, ADelayedWarningWaitsGameTimeAndACrossFadeDropsIt) {
    Gui().ShowWarning("later", 2.0f);
    EXPECT_THAT(Lines(), ElementsAre());
    RunSeconds(1.9f);
    EXPECT_THAT(Lines(), ElementsAre());
    RunSeconds(0.2f);
    EXPECT_THAT(Lines(), ElementsAre("later"));

    Gui().ShowWarning("dropped", 2.0f);
    RunSeconds(1.0f);
    Gui().ShowConnection(true, "Connecting");
    RunSeconds(2.0f);
    EXPECT_THAT(Lines(), ElementsAre("later"));
}

// The indicator shows while any attempt runs: two starts and one end keep it; the second end
// hides it when the panel's close fade ends, and the panel is seen again for its lines. An end
// with none running is reported and keeps the count at 0, so the next start shows it.
TEST_F(ScreenMessageTest, TheIndicatorShowsWhileAnyConnectionRuns) {
    Gui().ShowConnection(true, "Connecting");
    Gui().ShowConnection(true, "Connecting");
    RunSeconds(0.5f);
    EXPECT_TRUE(IndicatorShown());
    EXPECT_EQ(TextIn(Panel(), "Connection/Label"), "Connecting");
    Gui().ShowConnection(false, "Still connecting");
    RunSeconds(0.5f);
    EXPECT_TRUE(IndicatorShown());
    EXPECT_EQ(Panel().RetainCount(), 1);
    Gui().ShowConnection(false, "Done");
    EXPECT_TRUE(IndicatorShown()) << "until the close fade ends";
    RunSeconds(0.5f);
    EXPECT_FALSE(IndicatorShown());
    EXPECT_FLOAT_EQ(Panel().Owner().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);

    ClearLogged();
    Gui().ShowConnection(false, "Extra");
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[ScreenMessage] a connection ended"), 1);
    EXPECT_EQ(Panel().RetainCount(), 0);
    RunSeconds(0.5f);
    Gui().ShowConnection(true, "Again");
    RunSeconds(0.5f);
    EXPECT_TRUE(IndicatorShown());
}

// The icon in the panel: invisible for its radio delay (0.5 s), the radio fading in until 1 s,
// then the first wave lighting.
TEST_F(ScreenMessageTest, TheIconFadesItsRadioInAfterItsDelay) {
    Gui().ShowConnection(true, "Connecting");
    auto alpha = [this](const char* part) {
        return Part(Panel(), std::string("Connection/Icon/") + part)
            .GetComponent<engine::ui::CanvasGroup>()
            ->Alpha();
    };
    RunSeconds(0.4f);
    EXPECT_EQ(alpha("Radio"), 0.0f);
    RunSeconds(0.35f);
    EXPECT_NEAR(alpha("Radio"), 0.5f, 0.04f);
    RunSeconds(0.35f);
    EXPECT_EQ(alpha("Radio"), 1.0f);
    EXPECT_NEAR(alpha("Wave1"), 0.5f, 0.1f);
    EXPECT_EQ(alpha("Wave3"), 0.0f);
}

}  // namespace
}  // namespace gameplay_test
