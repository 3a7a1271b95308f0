/*
 * Checks how QualityManager picks a quality level, stores it and carries it over to the engine and
 * the cameras. AddManager builds the cameras and an enabled manager, and InitManager then takes
 * the level from a pinned value, the stored preference or the device rating, in the order the
 * tests establish. From that level's record come the frame rate and the ImageEffects component,
 * which makes the main camera draw into a texture of reduced size. SetQuality later switches the
 * level but leaves the applied record alone, so the two can differ.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/quality/device_rating.h"
#include "app/quality/image_effects.h"
#include "app/quality/quality_config.h"
#include "app/quality/quality_dependent.h"
#include "app/quality/quality_manager.h"
#include "app/quality/quality_startup.h"
#include "common/modules/container.h"
#include "engine/camera/camera.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/quality_settings.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/shader_globals.h"
#include "engine/input/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "tests/support/runtime_fixture.h"

namespace app_test {
namespace {

// The shipped levels: Low 4x4 at 30, Medium 2x2 at 30, High 2x2 at 60, Ultra native at 60.
class QualityManagerTest : public testing_support::RuntimeFixture {
protected:
    QualityManagerTest() {
        // Owned by the Runtime, which the fixture ends before its own members.
        auto config = std::make_unique<QualityConfig>();
        // The raw pointer is taken before the move and lets tests edit or erase records up to the
        // moment InitManager reads them.
        config_ = config.get();
        Rt().Assets().Register("Config/QualityConfig", std::move(config));
        config_->qualitySettingsDict["Low"] = {GeneralDownsample::Downsample4x4, AntiAliasing::None,
                                               TargetFps::Fps30, true};
        config_->qualitySettingsDict["Medium"] = {GeneralDownsample::Downsample2x2,
                                                  AntiAliasing::None, TargetFps::Fps30, true};
        config_->qualitySettingsDict["High"] = {GeneralDownsample::Downsample2x2,
                                                AntiAliasing::Multisampling2x, TargetFps::Fps60,
                                                true};
        config_->qualitySettingsDict["Ultra"] = {
            GeneralDownsample::Native, AntiAliasing::Multisampling4x, TargetFps::Fps60, true};
        // Both sides divide evenly by 2 and by 4, so the expected target sizes, such as 540 by
        // 1170 for Medium, involve no rounding.
        Rt().Service<engine::input::Screen>().SetSize(1080, 2340);
    }

    // Hands a fixed score to the rating service and keeps a raw pointer to read how often the
    // rating ran. It has to be called before anything that runs InitManager, and each call starts
    // a new count.
    void SetScore(float score) {
        auto rating = std::make_unique<FixedDeviceRating>(score);
        rating_ = rating.get();
        Rt().Service<DeviceRatings>().SetRating(std::move(rating));
    }

    // Adds the two cameras and an enabled manager, but leaves InitManager to the test or to
    // QualityStartup. The manager's fields are filled while its object is inactive, so activation
    // finds them set.
    QualityManager& AddManager() {
        engine::SceneObject& main = Rt().CreateObject("Main Camera");
        main.SetTag("MainCamera");
        mainCamera_ = &main.AddComponent<engine::Camera>();
        engine::SceneObject& effects = Rt().CreateObject("QualityCamera");
        effectsCamera_ = &effects.AddComponent<engine::Camera>();
        effectsCamera_->SetCullingMask(0);
        engine::SceneObject& object = Rt().CreateObject("QualityManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<QualityManager>();
        // These limits turn a score into a level: the tests use 50 for Low, 150, which lies
        // between 100 and 200, for Medium, and 400, which is above all three, for Ultra.
        manager._lowMaxScores = 100.0f;
        manager._mediumMaxScores = 200.0f;
        manager._highMaxScores = 300.0f;
        manager._qualityConfig = config_;
        manager._qualityCamera = &effects;
        object.SetActive(true);
        // Connected after activation, so a change raised during activation isn't counted in
        // changes_.
        manager.OnQualityChanged.Connect([this] { ++changes_; });
        return manager;
    }

    // Null until InitManager has added the component. It reads effectsCamera_, so AddManager must
    // have run first.
    ImageEffects* Effects() { return effectsCamera_->Owner().GetComponent<ImageEffects>(); }
    engine::PreferenceStore& Store() { return engine::Preferences(Rt()); }
    int EngineLevel() { return Rt().Service<engine::QualitySettings>().Index(); }

    QualityConfig* config_ = nullptr;
    FixedDeviceRating* rating_ = nullptr;
    engine::Camera* mainCamera_ = nullptr;
    engine::Camera* effectsCamera_ = nullptr;
    int changes_ = 0;
};

// Activating the manager makes it available through CQM and does nothing more: no rating runs, no
// record is applied, no effect is added, and GetQuality still reads Low.
TEST_F(QualityManagerTest, EnablingOnlyPublishesTheContract) {
    SetScore(150.0f);
    QualityManager& manager = AddManager();
    auto contract = Vessmark::Common::Modules::All().Resolve<CQM>();
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->QualityManager.Value(), &manager);
    EXPECT_EQ(manager.GetQuality(), Quality::Low);
    EXPECT_FALSE(manager.CurrentQualityData().has_value());
    EXPECT_EQ(rating_->runs, 0);
    EXPECT_EQ(Effects(), nullptr);
}

TEST_F(QualityManagerTest, InitManagerReadsOrRecommendsTheLevel) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        Quality expected;
        int ratings;
    };
    // Levels are stored as the numbers 0 to 3, Low to Ultra. A stored 3 is used without running
    // the rating, while 7 and -1 lie outside that range and are replaced by the recommended level.
    const Case cases[] = {
        {"nothing stored: the rating's Medium is stored", std::nullopt, Quality::Medium, 1},
        {"a stored level", 3, Quality::Ultra, 0},
        {"a stored number outside the levels counts as none", 7, Quality::Medium, 1},
        {"a negative stored number", -1, Quality::Medium, 1},
    };
    for (const Case& c : cases) {
        Store().DeleteAll();
        if (c.stored) {
            Store().SetInt("qualitySettings", *c.stored);
        }
        SetScore(150.0f);
        QualityManager& manager = AddManager();
        manager.InitManager();
        EXPECT_EQ(manager.GetQuality(), c.expected) << c.name;
        EXPECT_EQ(rating_->runs, c.ratings) << c.name;
        // Whatever was stored before, the preference ends up equal to the level in use, so a bad
        // number is overwritten.
        EXPECT_EQ(Store().GetInt("qualitySettings", -1), static_cast<int>(c.expected)) << c.name;
        EXPECT_EQ(EngineLevel(), static_cast<int>(c.expected)) << c.name;
        // Each pass needs a manager of its own, so the old one is switched off, destroyed and
        // stepped past before the next is added.
        manager.Owner().SetActive(false);
        Rt().Destroy(manager.Owner());
        Step();
    }
}

// Score 150 gives Medium, whose record asks for 30 frames per second and 2x2 downsampling. The
// 1080 by 2340 screen therefore becomes a 540 by 1170 target.
TEST_F(QualityManagerTest, InitManagerAppliesTheRecordAndTheEffect) {
    SetScore(150.0f);
    QualityManager& manager = AddManager();
    manager.InitManager();
    EXPECT_EQ(changes_, 1);
    ASSERT_TRUE(manager.CurrentQualityData().has_value());
    EXPECT_EQ(manager.CurrentQualityData()->GeneralDownsample, GeneralDownsample::Downsample2x2);
    EXPECT_EQ(Rt().Service<engine::FramePacing>().TargetFrameRate(), 30);
    EXPECT_EQ(Rt().Service<engine::FramePacing>().VSyncCount(), 0);

    ImageEffects* effects = Effects();
    ASSERT_NE(effects, nullptr);
    engine::RenderTexture* target = effects->Target();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Name(), "Main Camera RT");
    EXPECT_EQ(glm::ivec2(target->Width(), target->Height()), glm::ivec2(540, 1170));
    EXPECT_EQ(target->AntiAliasing(), 1) << "Medium has no multisampling";
    EXPECT_EQ(target->DepthBits(), 24);
    EXPECT_EQ(mainCamera_->TargetTexture(), target);
    // The effects camera draws no scene objects and clears nothing.
    EXPECT_EQ(effectsCamera_->CullingMask(), 0u);
    EXPECT_EQ(effectsCamera_->ClearFlags(), engine::CameraClearFlags::Nothing);

    // The copy, as the renderer runs it before the effects camera draws.
    effectsCamera_->BeforeRender.Emit();
    // The copy places the effects camera one step above the main camera's depth, so that it
    // follows the main camera in the drawing order.
    EXPECT_EQ(effectsCamera_->Depth(), mainCamera_->Depth() + 1.0f);
    auto& globals = Rt().Service<engine::ShaderGlobals>();
    EXPECT_EQ(globals.GlobalTexture("_InputSampler0"), target);
    ASSERT_NE(globals.GlobalVector("_InputSampler0Size"), nullptr);
    // The vector holds width and height followed by their inverses, the size of one texel.
    EXPECT_EQ(*globals.GlobalVector("_InputSampler0Size"),
              glm::vec4(540.0f, 1170.0f, 1.0f / 540.0f, 1.0f / 1170.0f));
}

// After Ultra is applied, SetQuality(Low) changes the stored number and the engine level to 0, but
// the record in use remains Ultra's.
TEST_F(QualityManagerTest, SetQualityStoresAndSwitchesTheEngineLevelButKeepsTheRecord) {
    SetScore(400.0f);
    QualityManager& manager = AddManager();
    manager.InitManager();
    ASSERT_EQ(manager.GetQuality(), Quality::Ultra);
    // InitManager has already raised one change, so the count restarts to measure SetQuality
    // alone.
    changes_ = 0;

    manager.SetQuality(Quality::Low);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(EngineLevel(), 0);
    EXPECT_EQ(Store().GetInt("qualitySettings", -1), 0);
    EXPECT_EQ(manager.CurrentQualityData()->GeneralDownsample, GeneralDownsample::Native);
    // The effect rebuilt its target from the record InitManager applied: still full size.
    EXPECT_EQ(Effects()->Target()->Width(), 1080);
    // Size and samples come from different places: the width follows the retained native record,
    // while the sample count follows the engine level, now Low, and drops to 1.
    EXPECT_EQ(Effects()->Target()->AntiAliasing(), 1) << "the engine level's samples";
}

// The missing record is reported, yet the manager goes on with a default one: native size, 30
// frames per second and the effect still running.
TEST_F(QualityManagerTest, ALevelMissingFromTheConfigurationIsAnErrorAndDefaults) {
    config_->qualitySettingsDict.erase("Medium");
    SetScore(150.0f);
    QualityManager& manager = AddManager();
    manager.InitManager();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no record for the quality level \"Medium\""), 1);
    ASSERT_TRUE(manager.CurrentQualityData().has_value());
    EXPECT_EQ(manager.CurrentQualityData()->GeneralTargetFps, TargetFps::Fps30);
    EXPECT_EQ(Effects()->Target()->Width(), 1080) << "the default record is native";
}

TEST_F(QualityManagerTest, WithoutPostProcessingTheSceneRendersToTheScreen) {
    // Score 150 selects Medium, so this is the record that gets applied. It has to be edited
    // before InitManager reads it.
    config_->qualitySettingsDict["Medium"].PostProcessEnabled = false;
    SetScore(150.0f);
    AddManager().InitManager();
    ASSERT_NE(Effects(), nullptr);
    // The component is still added but stays disabled together with its camera, and the main
    // camera gets no target, so nothing is left to copy.
    EXPECT_FALSE(Effects()->Enabled());
    EXPECT_FALSE(effectsCamera_->Enabled());
    EXPECT_EQ(mainCamera_->TargetTexture(), nullptr);
}

// The main camera draws into a 540 pixel wide target, yet its screen coordinates must remain those
// of the 1080 pixel screen. If they followed the target, a point at x 540 would come out at 270.
TEST_F(QualityManagerTest, TheDownsampledMainCameraStillMapsScreenPixels) {
    SetScore(150.0f);
    QualityManager& manager = AddManager();
    mainCamera_->GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
    const glm::vec3 point{1.0f, 0.0f, 2.0f};
    // Measured while the camera has no target texture, which makes it the reference for the second
    // reading.
    const glm::vec3 before = mainCamera_->WorldToScreenPoint(point);
    manager.InitManager();
    ASSERT_NE(mainCamera_->TargetTexture(), nullptr);
    const glm::vec3 after = mainCamera_->WorldToScreenPoint(point);
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.y, before.y, 0.01f);
    EXPECT_EQ(mainCamera_->PixelWidth(), 1080);
}

// Assigning MainCamera moves nothing by itself. The next copy gives the target to the new camera
// and takes it from the old one, so two cameras never hold it once the copy has run.
TEST_F(QualityManagerTest, ANewMainCameraTakesTheTargetAtTheNextCopy) {
    SetScore(150.0f);
    AddManager().InitManager();
    engine::RenderTexture* target = Effects()->Target();
    engine::Camera& other = Rt().CreateObject("Other Camera").AddComponent<engine::Camera>();
    Effects()->MainCamera = &other;
    EXPECT_EQ(other.TargetTexture(), nullptr);

    effectsCamera_->BeforeRender.Emit();
    EXPECT_EQ(other.TargetTexture(), target);
    EXPECT_EQ(mainCamera_->TargetTexture(), nullptr);
}

// In whole pixels 2 / 4 is 0, which is no usable texture size, so each side is held at 1 or more.
TEST_F(QualityManagerTest, ATinyScreenAtFourByFourRendersOnePixel) {
    Rt().Service<engine::input::Screen>().SetSize(2, 2);
    SetScore(50.0f);
    AddManager().InitManager();
    EXPECT_EQ(glm::ivec2(Effects()->Target()->Width(), Effects()->Target()->Height()),
              glm::ivec2(1, 1));
}

// Score 50 would recommend Low, but the pinned High takes precedence. Leaving the preference unset
// keeps a pinned run from deciding the level of later runs.
TEST_F(QualityManagerTest, PinnedQualityIsUsedAndNotStored) {
    Rt().Service<PinnedQuality>().quality = Quality::High;
    SetScore(50.0f);
    QualityManager& manager = AddManager();
    manager.InitManager();
    EXPECT_EQ(manager.GetQuality(), Quality::High);
    EXPECT_FALSE(Store().HasKey("qualitySettings"));
    EXPECT_EQ(Effects()->Target()->AntiAliasing(), 2) << "High multisamples twice";
}

// QualityStartup exists before any manager does, so it has to wait for the contract. Activation
// inside AddManager sets it off, which is why this test never calls InitManager itself, and the
// single rating run shows it happened once.
TEST_F(QualityManagerTest, StartupRunsInitManagerOnceTheContractRegisters) {
    SetScore(150.0f);
    Rt().CreateObject("QualityStartup").AddComponent<QualityStartup>();
    QualityManager& manager = AddManager();
    EXPECT_EQ(manager.GetQuality(), Quality::Medium);
    EXPECT_EQ(rating_->runs, 1);
}

// The dependent is enabled before any manager exists and must pick up the contract when it
// appears. Its heavy objects are on from engine level 2, so Low and Medium switch them off while
// High and Ultra switch them on.
TEST_F(QualityManagerTest, QualityDependentFollowsTheEngineLevel) {
    engine::SceneObject& heavy = Rt().CreateObject("Heavy");
    engine::SceneObject& holder = Rt().CreateObject("Dependent");
    holder.SetActive(false);
    auto& dependent = holder.AddComponent<QualityDependent>();
    dependent._heavyObjects = {&heavy};
    holder.SetActive(true);
    // Destroyed before the contract registers: it must leave nothing attached.
    engine::SceneObject& early = Rt().CreateObject("EarlyDependent");
    early.AddComponent<QualityDependent>()._heavyObjects = {&heavy};
    Rt().Destroy(early);
    Step();

    SetScore(400.0f);
    QualityManager& manager = AddManager();
    // Score 400 starts at Ultra with the heavy object on, so the loop's first step to Low has to
    // switch it off.
    manager.InitManager();
    EXPECT_TRUE(heavy.ActiveSelf());
    for (Quality quality : {Quality::Low, Quality::Medium, Quality::High, Quality::Ultra}) {
        manager.SetQuality(quality);
        EXPECT_EQ(heavy.ActiveSelf(), static_cast<int>(quality) >= 2) << QualityName(quality);
    }
}

}  // namespace
}  // namespace app_test
