#include <concepts>
#include <memory>
#include <string>

#include "app/camera/m_camera.h"
#include "app/config/m_config.h"
#include "app/core/app_core.h"
#include "app/core/app_parameters.h"
#include "app/data/m_data.h"
#include "app/data/m_save_load.h"
#include "app/game/m_game.h"
#include "app/input/m_input.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/look/bs_color_scheme.h"
#include "app/look/c_color_scheme.h"
#include "app/look/color_schemes_config.h"
#include "app/look/m_color_schemes.h"
#include "app/rate_us/m_rate_us.h"
#include "app/sound/feedback_configs.h"
#include "app/sound/m_sound.h"
#include "app/sound/m_vibrations.h"
#include "common/managers/manager.h"
#include "common/pool/mpool.h"
#include "content/config/config_assets.h"
#include "content/levels/level_cameras.h"
#include "content/pools/gui_pool.h"
#include "content/pools/spawn_pools.h"
#include "content/presentation/presentation_templates.h"
#include "content/scenes/dev_tools.h"
#include "content/scenes/gui_effects.h"
#include "content/scenes/scenes.h"
#include "content/scenes/service_modules.h"
#include "ecs/systems/base_system.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader_property.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/battle/s_battle_container.h"
#include "gameplay/battle/s_bullet.h"
#include "gameplay/battle/s_item_move_to_units.h"
#include "gameplay/battle/s_ragdoll.h"
#include "gameplay/battle/s_recruit.h"
#include "gameplay/battle/s_recruit_anim.h"
#include "gameplay/economy/m_economy_helper.h"
#include "gameplay/economy/m_upgrades.h"
#include "gameplay/economy/s_ui_btn_grayscale.h"
#include "gameplay/grid/m_grid_helper.h"
#include "gameplay/grid/s_cell.h"
#include "gameplay/grid/s_drag_drop.h"
#include "gameplay/grid/s_grid.h"
#include "gameplay/grid/s_merge.h"
#include "gameplay/placeholders/placeholder_systems.h"
#include "gameplay/presentation/m_particles.h"
#include "gameplay/presentation/s_cams.h"
#include "gameplay/presentation/s_floating_text.h"
#include "gameplay/presentation/s_health_bar_view.h"
#include "gameplay/screens/cheats_screen.h"
#include "gameplay/screens/game_end_screen.h"
#include "gameplay/screens/game_screen.h"
#include "gameplay/screens/rate_us_screen.h"
#include "gameplay/screens/top_panel.h"
#include "gameplay/tutorial/s_tutorial.h"
#include "gui/gui_type.h"
#include "gui/mgui.h"
#include "gui/modal.h"
#include "gui/static_canvas.h"

namespace content {

namespace {

using Vessmark::Gui::GuiType;

// The sorting order of the GUI's root canvas, set once in AddGui.
constexpr int kRootSortingOrder = 10;

// Makes the object fill its parent: the anchors span the parent's corners and a zero size delta
// adds nothing to that span. The transform is replaced, so call this before anything keeps a
// pointer to the old one.
engine::ui::RectTransform& StretchedRect(engine::SceneObject& object) {
    auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// Follows the same steps as AddScreen, but the root needs an image and a button instead of a
// canvas group: a black sheet at 60 percent opacity that fills the parent and can be clicked.
void AddModal(engine::Runtime& runtime, engine::SpawnPool& pool) {
    const std::string path = "Gui/Modal";
    if (!runtime.Assets().Has(path)) {
        runtime.Assets().Register(path, std::make_unique<engine::Template>("Modal"));
        engine::Template* made = runtime.Assets().Load<engine::Template>(path);
        StretchedRect(made->Root());
        made->Root().AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
        made->Root().AddComponent<engine::ui::Button>();
        made->Root().AddComponent<Vessmark::Gui::Modal>();
    }
    pool.AddTemplate(runtime.Assets().Load<engine::Template>(path)->Root(), 1);
}

// A manager or a system lives on an object of its own, named after its class.
template <class T>
T& AddOnOwnObject(engine::Scene& scene) {
    return scene.CreateObject(std::string(engine::ShortTypeName<T>())).AddComponent<T>();
}

template <std::derived_from<Vessmark::Common::Manager<>> T>
T& AddManager(engine::Scene& scene) {
    return AddOnOwnObject<T>(scene);
}

template <std::derived_from<RxECS::Core::BaseSystem> T>
T& AddSystem(engine::Scene& scene) {
    return AddOnOwnObject<T>(scene);
}

// What touch input needs of the GUI's canvas.
struct InputParts {
    // These pointers carry the objects made in AddGui over to MInput, which is created several
    // managers later. They do not own anything.
    engine::ui::CanvasGroup* joystickGroup = nullptr;
    engine::Transform* stickArea = nullptr;
    engine::Transform* stick = nullptr;
    engine::ui::Text* inputDebug = nullptr;
    engine::ui::Text* inputDebugStatic = nullptr;
};

// MGui with its root canvas and the full-screen fade layer, and the joystick and debug
// labels of touch input under that canvas.
InputParts AddGui(engine::Scene& scene) {
    engine::SceneObject& guiObject = scene.CreateObject("MGui");
    engine::SceneObject& canvasObject = guiObject.CreateChild("StaticCanvas");
    StretchedRect(canvasObject);
    // The canvas parts sit on a child, not on "MGui" itself, so the manager's own object keeps its
    // plain transform.
    canvasObject.AddComponent<engine::ui::Canvas>().SetSortingOrder(kRootSortingOrder);
    canvasObject.AddComponent<engine::ui::CanvasScaler>();
    canvasObject.AddComponent<engine::ui::CanvasGroup>();
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();

    engine::SceneObject& joystick = canvasObject.CreateChild("Joystick");
    StretchedRect(joystick);
    auto& joystickGroup = joystick.AddComponent<engine::ui::CanvasGroup>();
    // The joystick starts invisible and lets touches through. Setting this on the group covers the
    // stick area and the stick below it in one go.
    joystickGroup.SetAlpha(0.0f);
    joystickGroup.SetBlocksRaycasts(false);
    engine::SceneObject& stickArea = joystick.CreateChild("StickArea");
    // The stick area is 300 units wide and the stick 120, so a centred stick leaves 90 units on
    // each side.
    stickArea.ReplaceTransform<engine::ui::RectTransform>().SetSizeDelta({300.0f, 300.0f});
    engine::SceneObject& stick = stickArea.CreateChild("Stick");
    stick.ReplaceTransform<engine::ui::RectTransform>().SetSizeDelta({120.0f, 120.0f});
    auto debugLabel = [&](const char* name) -> engine::ui::Text& {
        engine::SceneObject& label = canvasObject.CreateChild(name);
        label.ReplaceTransform<engine::ui::RectTransform>().SetSizeDelta({600.0f, 100.0f});
        // Debug labels start switched off. Their text component is still added and its address
        // returned, so they can be filled and shown later.
        label.SetActive(false);
        return label.AddComponent<engine::ui::Text>();
    };
    engine::ui::Text& inputDebug = debugLabel("InputDebug");
    engine::ui::Text& inputDebugStatic = debugLabel("InputDebugStatic");

    // Created after the joystick and the labels, which makes it the last child of the canvas.
    engine::SceneObject& fadeObject = canvasObject.CreateChild("Fade");
    StretchedRect(fadeObject);
    auto& fade = fadeObject.AddComponent<engine::ui::CanvasGroup>();
    fade.SetAlpha(0.0f);
    // Uncovered, the layer lets taps through to the screens, as after a fade out.
    fade.SetBlocksRaycasts(false);
    // The image itself is fully opaque black; the group's alpha of 0 hides it. A fade therefore
    // only has to move the group's alpha between 0 and 1.
    fadeObject.AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 1.0f});

    // Wired from the inside out: the fade group goes to the static canvas, and the static canvas
    // to MGui.
    auto& staticCanvas = canvasObject.AddComponent<Vessmark::Gui::StaticCanvas>();
    staticCanvas.SetFadeCanvasGroup(&fade);
    auto& gui = guiObject.AddComponent<Vessmark::Gui::MGui>();
    gui.SetStaticCanvas(&staticCanvas);

    // The order must match the fields of InputParts. Several members share a type, so swapping
    // stick and stick area, or the two labels, would still compile.
    return {&joystickGroup, &stickArea.GetTransform(), &stick.GetTransform(), &inputDebug,
            &inputDebugStatic};
}

// The battle's ground as the camera sees it above the grid: a flat square of grass under the
// levels' battle containers (their battle ground is 24 m wide, at the origin) reaching on to the
// camera's far plane, so that no edge shows in any window and no fog is needed to hide one.
void AddGround(engine::Scene& scene) {
    constexpr float kGroundScale = 2000.0f / 10.0f;  // the plane shape is 10 m wide
    engine::Resources& resources = scene.OwningRuntime().Assets();
    const std::string path = "Materials/Ground";
    if (!resources.Has(path)) {
        auto material = std::make_unique<engine::Material>("Ground");
        material->SetColor(engine::shader_property::kBaseColor, {0.36f, 0.58f, 0.30f, 1.0f});
        resources.Register(path, std::move(material));
    }
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalScale({kGroundScale, 1.0f, kGroundScale});
    auto& renderer = ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane);
    renderer.SetSharedMaterial(resources.Load<engine::Material>(path));
    // The colour schemes give the ground of every level the material of their "Ground" entry.
    auto& tag = ground.AddComponent<CRendererColorScheme>();
    tag._id = "Ground";
    tag._targetRenderer = &renderer;
}

}  // namespace

void BuildGameProdScene(engine::Scene& scene) {
    engine::Runtime& runtime = scene.OwningRuntime();

    engine::SceneObject& core = scene.CreateObject("AppCore");
    core.AddComponent<AppParameters>()._loadLevelInMenu = true;
    core.AddComponent<AppCore>().SetTopPanel(GuiType::Of<TopPanel>());

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 14.0f, -14.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::CameraRig>().SetBlendTime(kCameraTravelSeconds);
    engine::SceneObject& lightObject = scene.CreateObject("Directional Light");
    lightObject.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light = lightObject.AddComponent<engine::Light>();
    AddGround(scene);

    const SpawnPools pools = CreateSpawnPools(scene);
    PreloadPresentation(*pools.effects, runtime.Assets());
    AddModal(runtime, *pools.screens);
    AddGuiTemplates(runtime.Assets(), *pools.screens);

    // The managers, in the order of their catalogue.
    AddManager<MData>(scene);
    content::AssignConfigAssets(AddManager<MConfig>(scene), runtime.Assets());
    auto& cameras = AddManager<MCamera>(scene);
    cameras.SetMainCamera(&camera);
    AddPoolManager(scene.CreateObject("MPool"), pools);
    const InputParts inputParts = AddGui(scene);
    AddGuiEffect(scene);
    AddManager<MWorld>(scene);
    AddManager<MRateUs>(scene).SetRateUsScreen(GuiType::Of<RateUsScreen>());
    RoundScreens screens;
    screens.gameScreen = GuiType::Of<GameScreen>();
    screens.gameEndScreen = GuiType::Of<GameEndScreen>();
    screens.cheatsScreen = GuiType::Of<CheatsScreen>();
    screens.topPanel = GuiType::Of<TopPanel>();
    AddManager<MGame>(scene).SetScreens(screens);
    auto& input = AddManager<MInput>(scene);
    input._joystickGroup = inputParts.joystickGroup;
    input._stickArea = inputParts.stickArea;
    input._stick = inputParts.stick;
    input._inputDebug = inputParts.inputDebug;
    input._inputDebugStatic = inputParts.inputDebugStatic;
    engine::SceneObject& schemesObject = scene.CreateObject("MColorSchemes");
    schemesObject.SetActive(false);
    auto& schemes = schemesObject.AddComponent<MColorSchemes>();
    schemes._schemesConfig = runtime.Assets().Load<ColorSchemesConfig>("Config/ColorSchemesConfig");
    schemes._directionalLight = &light;
    schemesObject.SetActive(true);
    AddManager<MSaveLoad>(scene);
    engine::SceneObject& soundObject = scene.CreateObject("MSound");
    auto& musicSource = soundObject.AddComponent<engine::audio::AudioSource>();
    auto& effectSource = soundObject.AddComponent<engine::audio::AudioSource>();
    auto& sound = soundObject.AddComponent<MSound>();
    sound.SetSoundsConfig(runtime.Assets().Load<SoundsConfig>("Config/SoundsConfig"));
    sound.SetMusicSource(&musicSource);
    sound.SetSoundSource(&effectSource);
    AddManager<MVibrations>(scene).SetVibrationsConfig(
        runtime.Assets().Load<VibrationsConfig>("Config/VibrationsConfig"));
    AddManager<MEconomyHelper>(scene);
    AddManager<MGridHelper>(scene);
    AddManager<MParticles>(scene);
    AddManager<MUpgrades>(scene);

    // The merge grid's systems; they work on the game screen's grid while it is shown.
    AddSystem<SGrid>(scene);
    AddSystem<SMerge>(scene);
    AddSystem<SCell>(scene);
    AddSystem<SDragDrop>(scene);
    AddSystem<SUiBtnGrayscale>(scene);
    // The tutorial of the first rounds, on the game screen's tutorial child.
    AddSystem<STutorial>(scene);

    // The battle's systems, on the current level's battle container and its units; the unit's
    // brain is enabled before its animation, so it hears the unit's commands first.
    AddSystem<SBattleContainer>(scene);
    AddSystem<SItemMoveToUnits>(scene);
    AddSystem<SRecruit>(scene);
    AddSystem<SRecruitAnim>(scene);
    AddSystem<SBullet>(scene);
    AddSystem<SRagdoll>(scene);

    // The battle's presentation.
    AddSystem<SCams>(scene);
    AddSystem<SFloatingText>(scene);
    AddSystem<SHealthBarView>(scene);

    // Applies the colour scheme that MColorSchemes chooses to the scene and the tagged objects.
    scene.CreateObject("BSColorScheme").AddComponent<BSColorScheme>();

    // The systems of features the game does not have; the player systems follow each level's
    // player marker, the others components that no template carries.
    AddSystem<SBoss>(scene);
    AddSystem<SChest>(scene);
    AddSystem<SCrowd>(scene);
    AddSystem<SNCrowd>(scene);
    AddSystem<SPlayer>(scene);
    AddSystem<SPlayerMovement>(scene);

    AddServiceModules(scene);
    AddDevTools(core);
}

}  // namespace content
