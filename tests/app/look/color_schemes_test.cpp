/*
 * Runs MColorSchemes and BSColorScheme in a live scene and checks which scheme a level load picks
 * and what that scheme then changes. A test adjusts the configuration or the scene first, calls
 * Start, and then sends level loads through MData and MWorld. MColorSchemes publishes its choice
 * in CurrentScheme, and the light, the render settings and the tagged images, texts and renderers
 * are read back straight after the load, with no frame stepped in between. The look the scene had
 * before any scheme matters as well, because groups flagged as default return to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/m_game.h"
#include "app/look/bs_color_scheme.h"
#include "app/look/c_color_scheme.h"
#include "app/look/color_schemes_config.h"
#include "app/look/m_color_schemes.h"
#include "app/rate_us/m_rate_us.h"
#include "common/managers/managers.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "gui/mgui.h"
#include "tests/app/app_fixture.h"

namespace app_test {
namespace {

using Vessmark::Common::Managers;

// The schemes use red and blue, and grey marks what no scheme has touched. Green appears only in
// entries that must lose and as a test's own paint, so a wrong result shows by its colour.
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// The defaults of a new scene's baked shadow colour and fog colour.
constexpr engine::Color kSceneShadows{0.42f, 0.478f, 0.627f, 1.0f};
constexpr engine::Color kSceneFog{0.5f, 0.5f, 0.5f, 1.0f};

// An image tag of a class of its own: the dispatch matches exact classes only.
class CFurtherImageColorScheme : public CImageColorScheme {};

// The managers MColorSchemes awaits, a sun, a colour-scheme configuration with two schemes
// (every group set, none left to the scene), MColorSchemes and BSColorScheme.
class ColorSchemesTest : public AppFixture {
protected:
    // Builds everything except MColorSchemes and BSColorScheme, which Start adds. A test can
    // therefore still edit the configuration or the scene before the scene's look is captured.
    void SetUp() override {
        groundA = &RegisterAsset<engine::Material>("Materials/GroundA");
        groundB = &RegisterAsset<engine::Material>("Materials/GroundB");
        sky = &RegisterAsset<engine::Material>("Materials/Sky");
        levels = &RegisterAsset<LevelsConfig>("Config/LevelsConfig");
        levels->Levels = {"Only"};
        RegisterLevel("Only");
        AddConfig(*levels);
        data = &AddManager<MData>();
        AddPoolManager();
        AddManager<Vessmark::Gui::MGui>();
        world = &AddManager<MWorld>();
        AddManager<MRateUs>();
        game = &AddManager<MGame>();

        // Each starting value differs from the one MakeScheme sets, such as pitch 50 against 20,
        // ambient 0.8 against 0.4 and fog off against on. A restored group can thus be told from
        // an applied one.
        engine::SceneObject& sun = Rt().CreateObject("Directional Light");
        sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        light = &sun.AddComponent<engine::Light>();
        light->SetColor(kGrey);
        Scene().SetFog(false);
        Scene().SetAmbientIntensity(0.8f);

        config = &RegisterAsset<ColorSchemesConfig>("Config/ColorSchemesConfig");
        // The interval keeps its default, with which the tests expect level 0 to give First and
        // level 1 to give Second.
        config->changeLogic = ColorSchemeChangeLogic::ChangeWithLevelProgression;
        config->_colorSchemes = {MakeScheme("First", kRed, *groundA),
                                 MakeScheme("Second", kBlue, *groundB)};
    }

    // One colour goes to the light, the shadows, the fog, the first Panel entry and the label, so
    // comparing any of them with red or blue tells which scheme was applied.
    static ColorSchemeConfig MakeScheme(const std::string& name, engine::Color colour,
                                        engine::Material& ground) {
        ColorSchemeConfig scheme;
        scheme.name = name;
        scheme._useDefaultLight = false;
        scheme._lightSettings.LightColor = colour;
        scheme._lightSettings.LightAngle = {20.0f, 10.0f, 0.0f};
        scheme._lightSettings.LightIntensity = 0.6f;
        scheme._lightSettings.LightIndirectMultiplier = 0.3f;
        scheme._useDefaultEnvironmentLight = false;
        scheme._environmentLightSettings.AmbientIntensity = 0.4f;
        scheme._useDefaultShadows = false;
        scheme._shadowsSettings.ShadowsType = engine::LightShadows::Hard;
        scheme._shadowsSettings.ShadowsStrength = 0.5f;
        scheme._shadowsSettings.ShadowsColor = colour;
        scheme._useDefaultFog = false;
        scheme._fogSettings.Fog = true;
        scheme._fogSettings.FogColor = colour;
        scheme._fogSettings.FogMode = engine::FogMode::Linear;
        scheme._fogSettings.FogStart = 10.0f;
        scheme._fogSettings.FogEnd = 60.0f;
        // Panel is listed twice on purpose: the first entry has to win, and a lookup that took the
        // last one would turn the image green.
        scheme._imageColorSchemes = {{"Panel", colour}, {"Panel", kGreen}, {"Other", kGreen}};
        scheme._textColorSchemes = {{"Label", colour}};
        scheme._rendererColorSchemes = {{"Ground", {&ground}}};
        return scheme;
    }

    // MColorSchemes with its two references, and BSColorScheme; runs until both are ready.
    MColorSchemes& Start(bool withConfig = true, bool withLight = true) {
        // The object stays inactive while the component is added, so both references are in place,
        // or deliberately left null, by the time it is activated.
        engine::SceneObject& object = Rt().CreateObject("MColorSchemes");
        object.SetActive(false);
        schemes = &object.AddComponent<MColorSchemes>();
        if (withConfig) {
            schemes->_schemesConfig = config;
        }
        if (withLight) {
            schemes->_directionalLight = light;
        }
        object.SetActive(true);
        system = &Rt().CreateObject("BSColorScheme").AddComponent<BSColorScheme>();
        // An EXPECT is needed here because the fatal ASSERT macros of GoogleTest compile only in
        // functions that return void.
        EXPECT_TRUE(RunUntil([&] { return system->Initialized().Value(); }, 20));
        return *schemes;
    }

    engine::RenderSettings& Scene() { return Rt().Service<engine::RenderSettings>(); }

    // Builds a tag whose id and target are set before its object can become active. Any Tag that
    // is neither an image tag nor CTextColorScheme falls to the last branch and gets a renderer,
    // so a new kind of tag needs a branch of its own.
    template <class Tag>
    Tag& MakeTag(const std::string& id, bool active = true) {
        engine::SceneObject& object = Rt().CreateObject("tag " + id);
        object.SetActive(false);
        Tag& tag = object.AddComponent<Tag>();
        tag._id = id;
        // Testing for a base class instead of the same class lets CFurtherImageColorScheme have an
        // image too. Its colour can then be checked to stay grey.
        if constexpr (std::is_base_of_v<CImageColorScheme, Tag>) {
            tag._targetImage = &object.AddComponent<engine::ui::Image>();
            tag._targetImage->SetColor(kGrey);
        } else if constexpr (std::is_same_v<Tag, CTextColorScheme>) {
            tag._targetText = &object.AddComponent<engine::ui::Text>();
            tag._targetText->SetColor(kGrey);
        } else {
            tag._targetRenderer = &object.AddComponent<engine::MeshRenderer>();
        }
        object.SetActive(active);
        return tag;
    }

    // A level load as MWorld announces it.
    void LoadLevel(int level) {
        // The level is written first because the choice is made while LevelLoaded is being set to
        // true. Dropping LevelLoaded to false beforehand gives a fresh change on each call, even
        // if the previous call left it true.
        data->Level = level;
        world->LevelLoaded = false;
        world->LevelLoaded = true;
    }

    // Current and Scheme both give addresses inside the configuration's vector, so tests compare
    // identity and not contents. Adding to or removing from that vector after a scheme is chosen
    // can leave CurrentScheme dangling.
    const ColorSchemeConfig* Current() const { return schemes->CurrentScheme.Value(); }
    const ColorSchemeConfig& Scheme(std::size_t i) const { return config->_colorSchemes[i]; }

    engine::Material* groundA = nullptr;
    engine::Material* groundB = nullptr;
    engine::Material* sky = nullptr;
    LevelsConfig* levels = nullptr;
    MData* data = nullptr;
    MWorld* world = nullptr;
    MGame* game = nullptr;
    engine::Light* light = nullptr;
    ColorSchemesConfig* config = nullptr;
    // This and system stay null until Start, which overwrites both each time it is called.
    MColorSchemes* schemes = nullptr;
    BSColorScheme* system = nullptr;
};

// Level 1 selects the second scheme, so every value checked here must come from it and none from
// the first scheme or from the scene.
TEST_F(ColorSchemesTest, ALevelLoadChoosesTheSchemeOfTheLevelAndAppliesEveryGroup) {
    Start();
    EXPECT_EQ(Current(), nullptr);
    // Taken as a baseline, since starting up may have refreshed the environment already. The whole
    // scheme change may add just one refresh, however many groups it sets.
    const int refreshes = Scene().EnvironmentRefreshes();

    LoadLevel(1);

    ASSERT_EQ(Current(), &Scheme(1));
    EXPECT_EQ(light->GetColor(), kBlue);
    EXPECT_NEAR(light->GetTransform().EulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(light->GetTransform().EulerAngles().y, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(light->Intensity(), 0.6f);
    EXPECT_FLOAT_EQ(light->BounceIntensity(), 0.3f);
    EXPECT_FLOAT_EQ(Scene().AmbientIntensity(), 0.4f);
    EXPECT_EQ(Scene().Skybox(), nullptr);
    EXPECT_EQ(light->Shadows(), engine::LightShadows::Hard);
    EXPECT_FLOAT_EQ(light->ShadowStrength(), 0.5f);
    EXPECT_EQ(Scene().SubtractiveShadowColor(), kBlue);
    EXPECT_TRUE(Scene().Fog());
    EXPECT_EQ(Scene().FogColor(), kBlue);
    EXPECT_EQ(Scene().GetFogMode(), engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(Scene().FogStartDistance(), 10.0f);
    EXPECT_FLOAT_EQ(Scene().FogEndDistance(), 60.0f);
    EXPECT_EQ(Scene().EnvironmentRefreshes(), refreshes + 1);
    EXPECT_EQ(CountLogged(engine::LogType::Log, "Scheme changed: Second"), 1);
}

// Each pass flags a single group as default and expects that group to show the scene's values
// while the other three show the scheme's red look.
TEST_F(ColorSchemesTest, EachUseDefaultFlagRestoresOnlyItsGroupFromTheCapturedLook) {
    // Set before Start so that the captured look contains a skybox. MakeScheme sets none, so the
    // sky may show only in the pass for the environment group.
    Scene().SetSkybox(sky);
    Start();
    enum Group { kLight, kEnvironment, kShadows, kFog };
    for (Group group : {kLight, kEnvironment, kShadows, kFog}) {
        ColorSchemeConfig& scheme = config->_colorSchemes[0];
        // Rebuilding the scheme undoes the edits of the previous pass. It is the same vector
        // element each time, so its address doesn't change.
        scheme = MakeScheme("First", kRed, *groundA);
        scheme._useDefaultLight = group == kLight;
        scheme._useDefaultEnvironmentLight = group == kEnvironment;
        scheme._useDefaultShadows = group == kShadows;
        scheme._useDefaultFog = group == kFog;
        // From the second pass on, CurrentScheme already holds this address, and assigning it
        // again would be no change. Going through null makes the edited scheme count as a new one.
        schemes->CurrentScheme = nullptr;
        schemes->CurrentScheme = &scheme;

        SCOPED_TRACE("group " + std::to_string(group));
        EXPECT_EQ(light->GetColor(), group == kLight ? kGrey : kRed);
        EXPECT_NEAR(light->GetTransform().EulerAngles().x, group == kLight ? 50.0f : 20.0f, 1e-3f);
        EXPECT_FLOAT_EQ(Scene().AmbientIntensity(), group == kEnvironment ? 0.8f : 0.4f);
        EXPECT_EQ(Scene().Skybox(), group == kEnvironment ? sky : nullptr);
        EXPECT_EQ(light->Shadows(),
                  group == kShadows ? engine::LightShadows::Soft : engine::LightShadows::Hard);
        EXPECT_EQ(Scene().SubtractiveShadowColor(), group == kShadows ? kSceneShadows : kRed);
        EXPECT_EQ(Scene().Fog(), group != kFog);
        EXPECT_EQ(Scene().FogColor(), group == kFog ? kSceneFog : kRed);
    }
}

// Ids are matched with regard to case, within the list of the tag's own kind, and for exact
// classes only. A tag that matches nothing keeps its grey and causes no failure.
TEST_F(ColorSchemesTest, TagsAreColouredByTheirExactClassFromTheFirstEntryOfTheirId) {
    CImageColorScheme& image = MakeTag<CImageColorScheme>("Panel");
    CImageColorScheme& wrongCase = MakeTag<CImageColorScheme>("panel");
    CImageColorScheme& unknown = MakeTag<CImageColorScheme>("Nobody");
    CFurtherImageColorScheme& further = MakeTag<CFurtherImageColorScheme>("Panel");
    CTextColorScheme& text = MakeTag<CTextColorScheme>("Label");
    // A text tag's id among the images' ids matches nothing: each kind has its own list.
    CTextColorScheme& textOfImageId = MakeTag<CTextColorScheme>("Panel");
    CRendererColorScheme& renderer = MakeTag<CRendererColorScheme>("Ground");
    Start();

    LoadLevel(0);

    EXPECT_EQ(image.TargetImage()->GetColor(), kRed);
    EXPECT_EQ(wrongCase.TargetImage()->GetColor(), kGrey);
    EXPECT_EQ(unknown.TargetImage()->GetColor(), kGrey);
    EXPECT_EQ(further.TargetImage()->GetColor(), kGrey);
    EXPECT_EQ(text.TargetText()->GetColor(), kRed);
    EXPECT_EQ(textOfImageId.TargetText()->GetColor(), kGrey);
    // The scheme's Ground entry lists one material, and the renderer must end up with exactly that
    // list.
    ASSERT_EQ(renderer.TargetRenderer()->SharedMaterials().size(), 1u);
    EXPECT_EQ(renderer.TargetRenderer()->SharedMaterial(), groundA);

    // The second load shows that tags go on following the scheme after they have been coloured
    // once.
    LoadLevel(1);
    EXPECT_EQ(image.TargetImage()->GetColor(), kBlue);
    EXPECT_EQ(renderer.TargetRenderer()->SharedMaterial(), groundB);
}

// Covers both orders of arrival: a tag that exists before any scheme is chosen, and one that is
// activated when a scheme is already current and no further load follows.
TEST_F(ColorSchemesTest, ATagWaitsForTheFirstSchemeAndALateTagIsColouredAtOnce) {
    Start();
    CImageColorScheme& early = MakeTag<CImageColorScheme>("Panel");
    EXPECT_EQ(early.TargetImage()->GetColor(), kGrey);

    LoadLevel(0);
    EXPECT_EQ(early.TargetImage()->GetColor(), kRed);
    CImageColorScheme& late = MakeTag<CImageColorScheme>("Panel");
    EXPECT_EQ(late.TargetImage()->GetColor(), kRed);
}

// Three loads of level 0 choose the same scheme, and only the first may log and apply it.
TEST_F(ColorSchemesTest, TheSameSchemeChosenAgainIsAppliedOnce) {
    Start();
    LoadLevel(0);
    LoadLevel(0);
    // The green acts as a probe: if the third load applied the scheme again, the light would turn
    // red.
    light->SetColor(kGreen);
    LoadLevel(0);

    EXPECT_EQ(CountLogged(engine::LogType::Log, "Scheme changed:"), 1);
    EXPECT_EQ(light->GetColor(), kGreen);
}

// With interval 3, the loads after 0, 1 and 2 ended rounds choose nothing. The third ended round
// makes a change due, and the next load carries it out.
TEST_F(ColorSchemesTest, RandomEveryXCompletedLevelsKeepsTheSceneLookUntilXRoundsHaveEnded) {
    config->changeLogic = ColorSchemeChangeLogic::RandomEveryXCompletedLevels;
    config->interval = 3;
    Start();
    for (int round = 0; round < 3; ++round) {
        LoadLevel(round);
        EXPECT_EQ(Current(), nullptr) << "round " << round;
        EXPECT_EQ(light->GetColor(), kGrey);
        // The argument alternates between true and false, so rounds ending with either value have
        // to count.
        game->GameplayEnded.Execute(round % 2 == 0);
    }
    LoadLevel(3);

    // Which scheme comes up is random, so only its presence is checked. Choosing it also sets the
    // count back to 0 and clears the flag, ready for the next three rounds.
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(schemes->Progress()._completedLevelInterval, 0);
    EXPECT_FALSE(schemes->Progress()._updateSchemeOnProgress);
}

// An empty list must not be indexed: the load reports one error, leaves CurrentScheme null and
// changes neither light nor fog.
TEST_F(ColorSchemesTest, AConfigurationWithoutSchemesIsAnErrorAndTheSceneKeepsItsLook) {
    config->_colorSchemes.clear();
    Start();
    LoadLevel(0);

    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "holds no colour scheme"), 1);
    EXPECT_EQ(light->GetColor(), kGrey);
    EXPECT_FALSE(Scene().Fog());
}

TEST_F(ColorSchemesTest, AMissingReferenceIsAnErrorNamingItAndTheManagerStillRegisters) {
    struct Case {
        bool withConfig, withLight;
        const char* field;
    };
    // The order matters. The case without a configuration expects fog to be off, while the case
    // without a light applies the second scheme and turns fog on, and this test never turns it off
    // again.
    for (const Case& c :
         {Case{false, true, "_schemesConfig"}, Case{true, false, "_directionalLight"}}) {
        SCOPED_TRACE(c.field);
        ClearLogged();
        // The manager and system of the previous pass go first, so that Resolve below can only
        // find the new pair.
        if (schemes != nullptr) {
            Rt().DestroyImmediate(schemes->Owner());
            Rt().DestroyImmediate(system->Owner());
        }
        Start(c.withConfig, c.withLight);
        EXPECT_EQ(Managers::Resolve<MColorSchemes>(), schemes);
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.field), 1);

        LoadLevel(1);
        // Without the light a scheme is still chosen, and its scene settings are applied. Only the
        // settings that live on the light are left out.
        EXPECT_EQ(Current(), c.withConfig ? &Scheme(1) : nullptr);
        // The light keeps its look either way; without a configuration the fog does too.
        EXPECT_EQ(light->GetColor(), kGrey);
        EXPECT_EQ(Scene().Fog(), c.withConfig);
    }
}

}  // namespace
}  // namespace app_test
