/*
 * Assembles a playable battle inside a runtime the caller supplies and gives tests short ways to
 * drive it. The constructor registers the content, then creates the managers, the systems and the
 * grid screen, each on an object of its own, and keeps pointers to those that callers reach for. A
 * typical round sets the level, shows the grid, presses Fight and steps the runtime until a result
 * is added to `results`. Nothing here steps frames, so effects that need a late update show only
 * after the caller has run some.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/camera/m_camera.h"
#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/data/m_save_load.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/rate_us/m_rate_us.h"
#include "app/sound/feedback_configs.h"
#include "app/sound/m_vibrations.h"
#include "common/pool/mpool.h"
#include "content/config/config_assets.h"
#include "content/content.h"
#include "content/presentation/presentation_templates.h"
#include "engine/camera/camera.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/pool/spawn_pool.h"
#include "engine/prefs/preferences.h"
#include "engine/tween/tweens.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/battle/s_battle_container.h"
#include "gameplay/battle/s_bullet.h"
#include "gameplay/battle/s_item_move_to_units.h"
#include "gameplay/battle/s_ragdoll.h"
#include "gameplay/battle/s_recruit.h"
#include "gameplay/battle/s_recruit_anim.h"
#include "gameplay/economy/m_economy_helper.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/m_grid_helper.h"
#include "gameplay/grid/s_cell.h"
#include "gameplay/grid/s_drag_drop.h"
#include "gameplay/grid/s_grid.h"
#include "gameplay/grid/s_merge.h"
#include "gameplay/presentation/m_particles.h"
#include "gameplay/presentation/s_cams.h"
#include "gameplay/presentation/s_floating_text.h"
#include "gameplay/presentation/s_health_bar_view.h"
#include "gui/mgui.h"
#include "tests/gameplay/grid_world.h"

namespace gameplay_test {

// The game's content (configuration, levels, unit and item templates) with the managers, the
// grid and battle systems and a hidden game screen of `cellCount` cells, as the main scene has
// them, the flights of the handed-out items to their units included. Shared by the tests, the
// soak and the benchmark.
struct BattleWorld {
    // The order matters: content comes first because the configuration and the preloaded effects
    // are taken from the runtime's assets. GridWorld::Add is used where a component needs setting
    // up, through the callback it is given.
    explicit BattleWorld(engine::Runtime& runtime, int cellCount = 15) : rt(runtime) {
        content::RegisterContent(rt);
        config = &GridWorld::Add<MConfig>(
            rt, "MConfig", [this](MConfig& c) { content::AssignConfigAssets(c, rt.Assets()); });
        data = &rt.CreateObject("MData").AddComponent<MData>();
        world = &rt.CreateObject("MWorld").AddComponent<MWorld>();
        // The callback's parameter hides the member of the same name, which is assigned only when
        // Add returns.
        pool = &GridWorld::Add<Vessmark::Common::MPool>(
            rt, "MPool", [this](Vessmark::Common::MPool& pool) {
                // The effect pool is filled with the presentation templates up front; the GUI pool
                // gets no preload here.
                auto& effects = rt.CreateObject("SpawnPool").AddComponent<engine::SpawnPool>();
                content::PreloadPresentation(effects, rt.Assets());
                pool.SetSpawnPool(&effects);
                pool.SetGUIPool(&rt.CreateObject("GuiPool").AddComponent<engine::SpawnPool>());
            });
        rt.CreateObject("MGui").AddComponent<Vessmark::Gui::MGui>();
        rt.CreateObject("MRateUs").AddComponent<MRateUs>();
        rt.CreateObject("MSaveLoad").AddComponent<MSaveLoad>();
        GridWorld::Add<MVibrations>(rt, "MVibrations", [this](MVibrations& vibrations) {
            auto buzzes = std::make_unique<VibrationsConfig>();
            // What a merge and a round's end play.
            buzzes->vibrations[VibrationsTypes::UIButtonClick] = {0, true, 20, 60};
            buzzes->vibrations[VibrationsTypes::RoundWin] = {0, true, 60, 120};
            buzzes->vibrations[VibrationsTypes::RoundLose] = {0, true, 120, 200};
            // The raw pointer is taken before the move below, which leaves `buzzes` null. Moving a
            // unique_ptr does not move the object, so the pointer stays good while the assets keep
            // the configuration.
            vibrations.SetVibrationsConfig(buzzes.get());
            rt.Assets().Register("Config/VibrationsConfig", std::move(buzzes));
        });
        game = &rt.CreateObject("MGame").AddComponent<MGame>();
        gridHelper = &rt.CreateObject("MGridHelper").AddComponent<MGridHelper>();
        economy = &rt.CreateObject("MEconomyHelper").AddComponent<MEconomyHelper>();
        // Created before MCamera, whose callback reads the `camera` member.
        camera = &rt.CreateObject("Main Camera").AddComponent<engine::Camera>();
        GridWorld::Add<MCamera>(rt, "MCamera",
                                [this](MCamera& cameras) { cameras.SetMainCamera(camera); });
        particles = &rt.CreateObject("MParticles").AddComponent<MParticles>();

        rt.CreateObject("SGrid").AddComponent<SGrid>();
        rt.CreateObject("SMerge").AddComponent<SMerge>();
        rt.CreateObject("SCell").AddComponent<SCell>();
        rt.CreateObject("SDragDrop").AddComponent<SDragDrop>();
        battle = &rt.CreateObject("SBattleContainer").AddComponent<SBattleContainer>();
        rt.CreateObject("SRecruit").AddComponent<SRecruit>();
        rt.CreateObject("SRecruitAnim").AddComponent<SRecruitAnim>();
        rt.CreateObject("SBullet").AddComponent<SBullet>();
        ragdolls = &rt.CreateObject("SRagdoll").AddComponent<SRagdoll>();
        handOver = &rt.CreateObject("SItemMoveToUnits").AddComponent<SItemMoveToUnits>();
        cams = &rt.CreateObject("SCams").AddComponent<SCams>();
        rt.CreateObject("SFloatingText").AddComponent<SFloatingText>();
        rt.CreateObject("SHealthBarView").AddComponent<SHealthBarView>();

        // The screen and its grid come as a pair from one call, so both pointers belong to the
        // same screen.
        const GridWorld::GridScreen built = GridWorld::BuildGridScreen(rt, cellCount);
        screen = built.screen;
        grid = built.grid;
        // The subscription holds `this`, so the BattleWorld must stay at its address for as long
        // as the game can end a round; a copy or a move would go on reporting to the first object.
        game->GameplayEnded.Subscribe([this](bool victory) { results.push_back(victory); });
    }

    // Replaces the level by the one of `index` (zero-based); its entities register at the next
    // late update, its units at the one after.
    void LoadLevel(int index) {
        // MWorld::LoadLevel takes no index, so the level number has to be in the data before the
        // call.
        data->Level = index;
        world->LoadLevel();
    }
    // Looked up anew on each call, because loading a level replaces the container; don't hold the
    // result across a load. Null when there is no level or the level has no container, so callers
    // that dereference it need a loaded level.
    CBattleContainer* Container() const {
        CLevelData* level = world->CurrentLevel.Value().Get();
        return level != nullptr ? level->battleContainer.Get() : nullptr;
    }

    // The saved grid the next showing restores: `cellsJson` is the list of cell records.
    void StoreGrid(const std::string& cellsJson) { GridWorld::StoreGrid(rt, cellsJson); }
    // Store a grid before this call if the screen is to show it.
    void ShowGrid() { screen->SetActive(true); }
    void HideGrid() { screen->SetActive(false); }
    // Runs the same command as the button. The round is decided over later frames, so note the
    // size of `results` first and step until it grows.
    void Fight() { game->FightButtonClicked.Execute({}); }

    // Not owned; the runtime must outlive this object.
    engine::Runtime& rt;
    // The pointers from here to `grid` are set by the constructor and own nothing: the components
    // belong to objects of the runtime and are valid only as long as those are.
    MConfig* config = nullptr;
    MData* data = nullptr;
    MWorld* world = nullptr;
    MGame* game = nullptr;
    MGridHelper* gridHelper = nullptr;
    MEconomyHelper* economy = nullptr;
    SBattleContainer* battle = nullptr;
    SItemMoveToUnits* handOver = nullptr;
    SRagdoll* ragdolls = nullptr;
    SCams* cams = nullptr;
    MParticles* particles = nullptr;
    Vessmark::Common::MPool* pool = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* screen = nullptr;
    CBattleGrid* grid = nullptr;
    // Every GameplayEnded result, in order.
    std::vector<bool> results;
};

}  // namespace gameplay_test
