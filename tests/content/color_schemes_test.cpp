#include <gtest/gtest.h>

#include "app/look/color_schemes_config.h"
#include "app/look/m_color_schemes.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/graphic.h"
#include "gameplay/screens/game_screen.h"
#include "gui/mgui.h"
#include "tests/content/game_run.h"

namespace content_test {
namespace {

// The main scene with the shipped colour schemes (ChangeWithLevelProgression, interval 1):
// level n shows scheme n modulo the count.
class MainSceneColorSchemesTest : public GameTest {
protected:
    void SetUp() override { ASSERT_TRUE(NewRun().RunToFirstRound()); }

    const ColorSchemesConfig& Config() {
        return *run->Rt().Assets().Load<ColorSchemesConfig>("Config/ColorSchemesConfig");
    }
    engine::ui::Image& GridPanel() {
        auto* screen =
            run->Manager<Vessmark::Gui::MGui>()->GuiManager.Value()->TryGet<GameScreen>();
        return *screen->gridBg->GetComponent<engine::ui::Image>();
    }

    // The light, the fog and the tagged grid panel show `scheme`.
    void ExpectShown(const ColorSchemeConfig& scheme) {
        const engine::Light& light = *run->Manager<MColorSchemes>()->DirectionalLight();
        const engine::RenderSettings& scene = run->Rt().Service<engine::RenderSettings>();
        EXPECT_EQ(run->Manager<MColorSchemes>()->CurrentScheme.Value(), &scheme);
        EXPECT_EQ(light.GetColor(), scheme.GetLightSettings().LightColor);
        EXPECT_FLOAT_EQ(light.Intensity(), scheme.GetLightSettings().LightIntensity);
        EXPECT_EQ(scene.Fog(), scheme.GetFogSettings().Fog);
        EXPECT_EQ(scene.FogColor(), scheme.GetFogSettings().FogColor);
        EXPECT_EQ(scene.GetFogMode(), scheme.GetFogSettings().FogMode);
        ASSERT_EQ(scheme.ImageColorSchemes().front().ID(), "GridPanel");
        EXPECT_EQ(GridPanel().GetColor(), scheme.ImageColorSchemes().front().Color());
    }
};

TEST_F(MainSceneColorSchemesTest,
       LevelOneShowsTheFirstSchemeAndAWonRoundLoadsTheNextWithTheSecond) {
    ASSERT_EQ(Config().changeLogic, ColorSchemeChangeLogic::ChangeWithLevelProgression);
    ASSERT_EQ(Config().interval, 1);
    ASSERT_GE(Config().ColorSchemes().size(), 3u);
    EXPECT_EQ(run->Data().Level.Value(), 0);
    ExpectShown(Config().ColorSchemes()[0]);
    EXPECT_EQ(run->CountLogged(engine::LogType::Log, "Scheme changed: Day"), 1);

    MGame& game = run->Game();
    game.GameplayEnded.Execute(true);
    ASSERT_TRUE(run->RunUntil([&] { return !game.ActiveGameplay.Value(); }));
    game.OpenLobby(false, true);
    ASSERT_TRUE(run->RunUntil([&] { return game.ActiveGameplay.Value(); }));

    EXPECT_EQ(run->Data().Level.Value(), 1);
    ExpectShown(Config().ColorSchemes()[1]);
    EXPECT_EQ(run->CountLogged(engine::LogType::Log, "Scheme changed: Dusk"), 1);
    EXPECT_EQ(run->CountLogged(engine::LogType::Error, ""), 0);
}

}  // namespace
}  // namespace content_test
