/*
 * Checks the settings pop-up inside the top panel and the rate-us dialog that opens from it. Taps
 * go through the real screen parts, and the results are read from the player data, the recorded
 * sounds and buzzes, and the list of opened addresses. The panel is shown on first use, so a test
 * sets the player data before it calls Panel(). A separate fixture builds a bare settings area to
 * control when the player data appears.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/rate_us/m_rate_us.h"
#include "common/managers/managers.h"
#include "engine/core/application.h"
#include "engine/ui/selectable.h"
#include "gameplay/screens/rate_us_screen.h"
#include "gameplay/screens/settings_menu.h"
#include "gameplay/screens/top_panel.h"
#include "gui/gui_type.h"
#include "tests/gameplay/screens/screens_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;
using Vessmark::Gui::DisplayMode;

// The top panel's settings area with its pop-up, and the rate-us dialog MRateUs shows.
class SettingsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        // Points into the opener object on the heap; moving the unique_ptr hands over ownership
        // but does not move that object, so the pointer stays valid while the application keeps
        // this opener.
        opened = &opener->opened;
        Rt().App().SetUrlOpener(std::move(opener));
        Vessmark::Common::Managers::Resolve<MRateUs>()->SetRateUsScreen(
            Vessmark::Gui::GuiType::Of<RateUsScreen>());
    }
    TopPanel& Panel() {
        // Only the first call shows the panel. Feedback recorded up to then is dropped there, so
        // later counts start from zero, and repeated calls neither show it again nor clear
        // anything.
        if (panel == nullptr) {
            panel = &ShowScreen<TopPanel>(DisplayMode::Persistent);
            feedback->Forget();
        }
        return *panel;
    }
    SettingsMenu& Menu() {
        return *Part(Panel(), "SafeArea/Settings").GetComponent<SettingsMenu>();
    }
    bool PopupShown() { return Part(Panel(), "SafeArea/Settings/Popup").ActiveInHierarchy(); }
    void TapSetting(const char* path) { TapIn(Panel(), path); }
    RateUsScreen* Dialog() { return Gui().TryGet<RateUsScreen>(); }

    TopPanel* panel = nullptr;
    std::vector<std::string>* opened = nullptr;
};

TEST_F(SettingsTest, EnablingShowsTheStoredSettingsAndPlaysNoFeedback) {
    Data().SoundEnabled = false;
    Data().VibrationEnabled = true;
    Panel();
    EXPECT_TRUE(Menu().IsInit());
    EXPECT_FALSE(Menu().soundToggle->IsOn());
    EXPECT_TRUE(Menu().vibroToggle->IsOn());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(feedback->Sounds(), 0u);
    EXPECT_EQ(feedback->Buzzes(), 0u);
    EXPECT_FALSE(Data().SoundEnabled.Value()) << "the toggles' first values change nothing";
}

TEST_F(SettingsTest, AToggleStoresTheSettingBeforeItsFeedbackPlays) {
    Panel();
    // Opening the pop-up adds no feedback of its own: after this tap and the next one, the counts
    // below are still 0 sounds and 1 buzz.
    TapSetting("SafeArea/Settings/Button");
    ASSERT_TRUE(PopupShown());
    // Off: stored first, so the click sound is muted; the vibration still comes.
    TapSetting("SafeArea/Settings/Popup/Sound");
    EXPECT_FALSE(Data().SoundEnabled.Value());
    EXPECT_EQ(feedback->Sounds(), 0u);
    EXPECT_EQ(feedback->Buzzes(), 1u);
    TapSetting("SafeArea/Settings/Popup/Sound");
    EXPECT_TRUE(Data().SoundEnabled.Value());
    EXPECT_THAT(feedback->audio->calls, ElementsAre("one-shot UIButtonClick 1"));
    EXPECT_EQ(feedback->Buzzes(), 2u);
    // Vibration off: no buzz for it; on again: the buzz follows the new setting.
    feedback->Forget();
    // Turning vibration off gives a click but no buzz; turning it on gives a click and a buzz,
    // which makes 2 sounds and 1 buzz since the last Forget().
    TapSetting("SafeArea/Settings/Popup/Vibration");
    EXPECT_FALSE(Data().VibrationEnabled.Value());
    EXPECT_EQ(feedback->Buzzes(), 0u);
    TapSetting("SafeArea/Settings/Popup/Vibration");
    EXPECT_EQ(feedback->Buzzes(), 1u);
    EXPECT_EQ(feedback->Sounds(), 2u);
    TapSetting("SafeArea/Settings/Button");
    EXPECT_FALSE(PopupShown());
}

TEST_F(SettingsTest, AfterADisableAndAnEnableEachChangePlaysItsFeedbackOnce) {
    Panel();
    engine::SceneObject& area = Part(Panel(), "SafeArea/Settings");
    TapSetting("SafeArea/Settings/Button");
    area.SetActive(false);
    EXPECT_FALSE(Part(Panel(), "SafeArea/Settings/Popup").ActiveSelf()) << "closed at the disable";
    area.SetActive(true);
    Step();
    TapSetting("SafeArea/Settings/Button");
    feedback->Forget();
    TapSetting("SafeArea/Settings/Popup/Vibration");
    TapSetting("SafeArea/Settings/Popup/Vibration");
    // One off and on pair gives 1 buzz and 2 sounds. Handlers left subscribed from before the
    // disable would run beside the new ones and raise these counts.
    EXPECT_EQ(feedback->Buzzes(), 1u);
    EXPECT_EQ(feedback->Sounds(), 2u);
}

TEST_F(SettingsTest, RateUsClosesThePopupThenTheDialogCountsEachRate) {
    Panel();
    TapSetting("SafeArea/Settings/Button");
    TapSetting("SafeArea/Settings/Popup/RateUs");
    EXPECT_FALSE(PopupShown());
    RunFrames(80);  // the dialog pops its panel, then each button
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->Owner().ActiveInHierarchy());
    TapIn(*Dialog(), "Panel/Back");
    RunFrames(30);
    // Leaving by Back neither counts a rating nor opens a page; only the Rate tap further down
    // does both.
    EXPECT_EQ(Data().RateUsClicked.Value(), 0);
    EXPECT_TRUE(opened->empty());

    TapSetting("SafeArea/Settings/Button");
    TapSetting("SafeArea/Settings/Popup/RateUs");
    RunFrames(80);
    ASSERT_NE(Dialog(), nullptr);
    // Read before the tap, since the dialog may be gone from the stack afterwards.
    const std::string page = Dialog()->StorePage();
    EXPECT_EQ(page, Dialog()->storeAddress + Rt().App().Identifier());
    TapIn(*Dialog(), "Panel/Rate");
    EXPECT_EQ(Data().RateUsClicked.Value(), 1);
    EXPECT_THAT(*opened, ElementsAre(page));
    RunFrames(30);
    // Both ends of a close are accepted: the dialog has left the stack, or it is still there but
    // inactive.
    EXPECT_TRUE(Dialog() == nullptr || !Dialog()->Owner().ActiveInHierarchy());
}

// A settings area whose player data registers only after the area was disabled.
class LateSettingsTest : public testing_support::UiFixture {};

TEST_F(LateSettingsTest, ASetUpStillWaitingAtADisableIsDropped) {
    FeedbackWorld world(Rt(), /*withData=*/false);
    engine::SceneObject& area = Rt().CreateObject("Settings");
    // The area is inactive while the menu is added, so the toggle is assigned before the menu is
    // first enabled.
    area.SetActive(false);
    SettingsMenu& menu = area.AddComponent<SettingsMenu>();
    menu.soundToggle = &area.CreateChild("Sound").AddComponent<engine::ui::Toggle>();
    area.SetActive(true);
    Step();
    // There is no player data yet, so the set-up is still waiting when the area is disabled.
    EXPECT_FALSE(menu.IsInit());
    area.SetActive(false);
    MData& data = Rt().CreateObject("MData").AddComponent<MData>();
    RunFrames(3);
    EXPECT_FALSE(menu.IsInit());
    // The data registered after the disable starts with sound on. A set-up that had outlived the
    // disable would have linked the toggle to it, and this change would store false.
    menu.soundToggle->SetIsOn(false);
    EXPECT_TRUE(data.SoundEnabled.Value()) << "nothing was subscribed after the disable";
}

}  // namespace
}  // namespace gameplay_test
