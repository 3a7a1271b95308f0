#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "app/config/m_config.h"
#include "app/core/app_core.h"
#include "app/core/app_parameters.h"
#include "engine/core/scene_object.h"

#include "content/scenes/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "gameplay/screens/top_panel.h"
#include "gui/mgui.h"
#include "gui/static_canvas.h"
#include "tests/content/in_process_game.h"

namespace content_test {
namespace {

class StartGameTest : public GameTest {};

TEST_F(StartGameTest, AFreshFolderReachesTheFirstRoundOnLevelZeroWithTheStartMoney) {
    InProcessGame& game = NewRun();
    ASSERT_TRUE(game.RunToFirstRound());
    EXPECT_TRUE(AppParameters::LoadLevelInMenu());
    EXPECT_EQ(game.CountLoggedAnyType("timed out"), 0);
    EXPECT_EQ(game.Data().Level.Value(), 0);
    MWorld* world = game.Manager<MWorld>();
    ASSERT_NE(world->CurrentLevel.Value().Get(), nullptr);
    EXPECT_EQ(world->CurrentLevel.Value()->Owner().Name(), "Level 1(Clone)");
    const float startMoney = static_cast<float>(game.Manager<MConfig>()->Economy()->startMoney);
    EXPECT_EQ(game.Data().Money.Value(), startMoney);
    EXPECT_EQ(game.AnalyticsLines(), (std::vector<std::string>{"Start 1"}));
    // The loader fades out and goes; the application core stays.
    EXPECT_TRUE(game.RunUntil([&] { return game.Rt().Scenes().Find("Loader") == nullptr; }, 120));
    EXPECT_NE(game.Rt().Scenes().Find("AppCore"), nullptr);
    EXPECT_TRUE(AppCore::StartupFailure().Value().empty());
}

TEST_F(StartGameTest, ASecondStartOnTheSameFolderKeepsMoneyAndLevel) {
    {
        InProcessGame& first = NewRun();
        ASSERT_TRUE(first.RunToFirstRound());
        first.Data().Level = 2;
        first.Data().Money = 37.0f;
        first.Step();
    }
    InProcessGame& second = NewRun();
    // Start-up state belongs to the Runtime: nothing of the first run is seen.
    EXPECT_FALSE(AppCore::AppInitialized().Value());
    EXPECT_FALSE(AppParameters::LoadLevelInMenu());
    ASSERT_TRUE(second.RunToFirstRound());
    EXPECT_EQ(second.Data().Level.Value(), 2);
    EXPECT_EQ(second.Data().Money.Value(), 37.0f);
    EXPECT_EQ(second.Manager<MWorld>()->CurrentLevel.Value()->Owner().Name(), "Level 3(Clone)");
    EXPECT_EQ(second.AnalyticsLines(), (std::vector<std::string>{"Start 1", "Start 3"}));
}

// A level list naming a level that has no template makes the level load throw inside
// start-up: the run must end with the reason instead of leaving the loader up for ever.
TEST_F(StartGameTest, AnExceptionInStartUpEndsTheRunWithItsReason) {
    const std::filesystem::path contentDir = DataDir() / "content";
    std::filesystem::copy(content::SourceContentDirectory(), contentDir,
                          std::filesystem::copy_options::recursive);
    std::ofstream(contentDir / "data" / "LevelsConfig.json", std::ios::trunc)
        << R"({"Levels": ["Missing Level"]})";
    InProcessGame& game = NewRun();
    ASSERT_TRUE(content::StartGame(game.Rt(), contentDir));
    ASSERT_TRUE(game.RunUntil([] { return !AppCore::StartupFailure().Value().empty(); }));
    EXPECT_NE(AppCore::StartupFailure().Value().find("Missing Level"), std::string::npos);
    EXPECT_FALSE(AppCore::AppInitialized().Value());
    EXPECT_TRUE(game.Rt().App().QuitRequested());
    EXPECT_EQ(game.CountLogged(engine::LogType::Exception, "Missing Level"), 1);
    EXPECT_EQ(game.CountLogged(engine::LogType::Error, "[AppCore] Start-up failed"), 1);
    EXPECT_EQ(game.CountLoggedAnyType("timed out"), 0);
}

// After AppInitialized: the screen is covered at once, uncovered over 0.5 s from 0.5 s later,
// and then the top panel is shown and the first round launched.
TEST_F(StartGameTest, TheScreenIsUncoveredHalfASecondAfterStartUpAndTheRoundFollows) {
    InProcessGame& game = NewRun();
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil([] { return AppCore::AppInitialized().Value(); }));
    game.Step();
    const engine::ui::CanvasGroup& fade =
        *Vessmark::Gui::StaticCanvas::Instance()->FadeCanvasGroup();
    Vessmark::Gui::IGuiManager& gui = *game.Manager<Vessmark::Gui::MGui>()->GuiManager.Value();
    EXPECT_EQ(fade.Alpha(), 1.0f);
    game.RunSeconds(0.4);
    EXPECT_EQ(fade.Alpha(), 1.0f);
    EXPECT_EQ(gui.TryGet<TopPanel>(), nullptr);
    EXPECT_FALSE(game.Game().ActiveGameplay.Value());
    game.RunSeconds(0.15);
    EXPECT_NE(gui.TryGet<TopPanel>(), nullptr);
    EXPECT_TRUE(game.Game().ActiveGameplay.Value());
    EXPECT_GT(fade.Alpha(), 0.0f);
    game.RunSeconds(0.5);
    EXPECT_EQ(fade.Alpha(), 0.0f);
}

// Without a main scene to load, start-up fails with the reason; the loader's label meanwhile
// counts its dots every 0.3 s, starting with one.
TEST_F(StartGameTest, TheLoaderAnimatesItsLabelAndReportsAMainSceneThatCannotLoad) {
    InProcessGame& game = NewRun();
    game.Rt().Scenes().Register("Loading", content::BuildLoaderScene);
    ASSERT_TRUE(game.Rt().Scenes().Load("Loading"));
    const engine::ui::Text& label =
        *game.Rt().Scenes().Find("LoadingText")->GetComponent<engine::ui::Text>();
    std::vector<std::string> texts;
    // Samples half-way between the changes.
    game.RunSeconds(0.15);
    for (int step = 0; step < 5; ++step) {
        texts.push_back(label.GetText());
        game.RunSeconds(0.3);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...",
                                               "Loading."}));
    EXPECT_NE(AppCore::StartupFailure().Value().find("GameProd"), std::string::npos);
    EXPECT_TRUE(game.Rt().App().QuitRequested());
}

TEST_F(StartGameTest, MissingContentFailsAtOnceWithOneMessage) {
    InProcessGame& game = NewRun();
    EXPECT_FALSE(content::StartGame(game.Rt(), DataDir() / "no-such-content"));
    EXPECT_NE(AppCore::StartupFailure().Value().find("no-such-content"), std::string::npos);
    EXPECT_TRUE(game.Rt().App().QuitRequested());
    EXPECT_EQ(game.CountLogged(engine::LogType::Error, "[AppCore] Start-up failed"), 1);
}

}  // namespace
}  // namespace content_test

#include "gameplay/placeholders/placeholder_systems.h"

namespace content_test {
namespace {

// The placeholder systems sit in the main scene: the level's player marker reaches both player
// systems, the others wait with nothing to follow, and none of them holds start-up back.
TEST_F(StartGameTest, TheLevelsPlayerMarkerReachesBothPlayerSystems) {
    InProcessGame& game = NewRun();
    ASSERT_TRUE(game.RunToFirstRound());
    EXPECT_EQ(game.CountLoggedAnyType("timed out"), 0);
    const engine::SceneManager& scenes = game.Rt().Scenes();
    CPlayer* player = scenes.FindFirstOfType<CPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Owner().Name(), "Player");
    for (const RxECS::Core::OnComponentSystem<CPlayer>* system :
         {static_cast<RxECS::Core::OnComponentSystem<CPlayer>*>(scenes.FindFirstOfType<SPlayer>()),
          static_cast<RxECS::Core::OnComponentSystem<CPlayer>*>(
              scenes.FindFirstOfType<SPlayerMovement>())}) {
        ASSERT_NE(system, nullptr);
        ASSERT_EQ(system->AffectedComponents().Size(), 1u);
        EXPECT_EQ(*system->AffectedComponents().begin(), player);
    }
    EXPECT_NE(scenes.FindFirstOfType<SBoss>(), nullptr);
    EXPECT_NE(scenes.FindFirstOfType<SChest>(), nullptr);
    EXPECT_NE(scenes.FindFirstOfType<SCrowd>(), nullptr);
    EXPECT_NE(scenes.FindFirstOfType<SNCrowd>(), nullptr);
}

}  // namespace
}  // namespace content_test
