/*
 * Assembles a working grid environment from live components inside a given runtime. The
 * constructor creates the configs first and fills them, then adds the managers, the current level
 * and the grid systems, and builds the hidden screen last. Nothing is restored or bought until a
 * caller activates that screen, so a saved grid has to be stored before then. The static helpers
 * build the same screen, saved text and managers for callers that have a runtime but no GridWorld.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/data/m_save_load.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/rate_us/m_rate_us.h"
#include "app/sound/m_vibrations.h"
#include "common/pool/mpool.h"
#include "content/items/item_templates.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/pool/spawn_pool.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/economy/m_economy_helper.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/m_grid_helper.h"
#include "gameplay/grid/s_cell.h"
#include "gameplay/grid/s_drag_drop.h"
#include "gameplay/grid/s_grid.h"
#include "gameplay/grid/s_merge.h"
#include "gui/mgui.h"
#include "tests/gui/gui_root.h"

namespace gameplay_test {

// The managers the grid needs (vibration included), a current level, the four grid systems, item
// views of `maxLevel` levels per type, and, unless `cellCount` is 0, a hidden stand-in for the
// game screen whose grid has `cellCount` cells in rows of five 200-unit squares (cell i's
// background spans x from 200 (i % 5) to 200 (i % 5) + 150 and y from 100 + 200 (i / 5), 150 high).
// Shared by the tests and the benchmark.
struct GridWorld {
    GridWorld(engine::Runtime& runtime, int cellCount, int maxLevel) : rt(runtime) {
        // Comes first because the code below reaches the individual configs through it.
        config = &Add<MConfig>("MConfig", [this](MConfig& c) {
            c._coreConfig = &Asset<CoreConfig>("Config/CoreConfig");
            c._levelsConfig = &Asset<LevelsConfig>("Config/LevelsConfig");
            c._economyConfig = &Asset<EconomyConfig>("Config/EconomyConfig");
            c._upgradesConfig = &Asset<UpgradesConfig>("Config/UpgradesConfig");
            c._itemVisualConfig = &Asset<ItemVisualConfig>("Config/ItemVisualConfig");
            c._grayscaleConfig =
                &Asset<GameScreenIconsGrayscaleConfig>("Config/GameScreenIconsGrayscaleConfig");
        });
        CoreConfig& core = *config->Core();
        core.UiWeaponCellBgNeitralColor = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
        ItemVisualConfig& items = *config->ItemVisualConfig();
        // maxLevel is used nowhere else, so the length of these lists is what makes it the highest
        // level. Level n lands at index n - 1: with maxLevel 3, "Items/Melee 3" is at index 2.
        for (int level = 1; level <= maxLevel; ++level) {
            items.meleeItems.push_back({"Items/Melee " + std::to_string(level)});
            items.rangedItems.push_back({"Items/Range " + std::to_string(level)});
            // Gives each level its own tint: 0.1, 0.2 and 0.3 for three levels.
            const float shade = 0.1f * static_cast<float>(level);
            core.UiMeleeBgColor.push_back(engine::Color{1.0f, shade, 0.0f, 1.0f});
            core.UiRangeBgColor.push_back(engine::Color{0.0f, shade, 1.0f, 1.0f});
        }
        config->Economy()->minMaxUnits = {1, 10};
        // Has to follow the loop, since the templates are registered from the item entries pushed
        // there.
        content::RegisterItemTemplates(rt.Assets(), items);

        data = &rt.CreateObject("MData").AddComponent<MData>();
        world = &rt.CreateObject("MWorld").AddComponent<MWorld>();
        // Both pools are created inside the callback, so MPool already has them when its object is
        // activated.
        Add<Vessmark::Common::MPool>("MPool", [this](Vessmark::Common::MPool& pool) {
            pool.SetSpawnPool(&rt.CreateObject("SpawnPool").AddComponent<engine::SpawnPool>());
            pool.SetGUIPool(&rt.CreateObject("GuiPool").AddComponent<engine::SpawnPool>());
        });
        guiRoot = gui_tests::BuildGuiRoot(rt, 0);
        guiRoot.object->SetActive(true);
        rt.CreateObject("MRateUs").AddComponent<MRateUs>();
        saveLoad = &rt.CreateObject("MSaveLoad").AddComponent<MSaveLoad>();
        vibrations = &Add<MVibrations>("MVibrations", [this](MVibrations& m) {
            auto& buzzes = Asset<VibrationsConfig>("Config/VibrationsConfig");
            // The last two values, 20 and 60, are what a merge sends to the haptics adapter in the
            // game screen tests.
            buzzes.vibrations[VibrationsTypes::UIButtonClick] = {0, true, 20, 60};
            m.SetVibrationsConfig(&buzzes);
        });
        game = &rt.CreateObject("MGame").AddComponent<MGame>();
        gridHelper = &rt.CreateObject("MGridHelper").AddComponent<MGridHelper>();
        economy = &rt.CreateObject("MEconomyHelper").AddComponent<MEconomyHelper>();

        level = &rt.CreateObject("Level").AddComponent<CLevelData>();
        // The level and its loaded flag are set by hand, since no level is loaded in this
        // environment. The game screen reports an error when there is no current level.
        world->CurrentLevel = engine::Ref<CLevelData>(level);
        world->LevelLoaded = true;

        rt.CreateObject("SGrid").AddComponent<SGrid>();
        merge = &rt.CreateObject("SMerge").AddComponent<SMerge>();
        rt.CreateObject("SCell").AddComponent<SCell>();
        dragDrop = &rt.CreateObject("SDragDrop").AddComponent<SDragDrop>();
        // With 0 cells, screen and grid stay null and Cell must not be called; the game screen
        // fixture does this and shows its own screen instead.
        if (cellCount > 0) {
            BuildScreen(cellCount);
        }
    }

    void BuildScreen(int cellCount) {
        const GridScreen built = BuildGridScreen(rt, cellCount);
        screen = built.screen;
        grid = built.grid;
    }

    struct GridScreen {
        engine::SceneObject* screen = nullptr;
        CBattleGrid* grid = nullptr;
    };
    // A hidden game screen with the grid of `cellCount` cells described above.
    static GridScreen BuildGridScreen(engine::Runtime& rt, int cellCount) {
        engine::SceneObject& screen = rt.CreateObject("GameScreen");
        // Switched off before anything is added, so the grid and its cells are not enabled until
        // the first showing, when the references set below are in place.
        screen.SetActive(false);
        screen.ReplaceTransform<engine::ui::RectTransform>();
        screen.AddComponent<engine::ui::Canvas>();
        screen.AddComponent<engine::ui::GraphicRaycaster>();
        // Placed at the origin of the screen, so a cell's position inside the grid is also its
        // position in canvas units. CellCentre depends on this.
        engine::ui::RectTransform& gridRect = Rect(screen, "Grid", {0, 0}, {1080, 1000});
        // Cells are created in id order because ids follow the hierarchy. Rows run upwards: cell 7
        // is column 2 of row 1, with its lower-left corner at (400, 300).
        for (int i = 0; i < cellCount; ++i) {
            engine::ui::RectTransform& background = Rect(
                gridRect.Owner(), "Cell" + std::to_string(i),
                {200.0f * static_cast<float>(i % 5), 100.0f + 200.0f * static_cast<float>(i / 5)},
                {150, 150});
            auto& image = background.Owner().AddComponent<engine::ui::Image>();
            // A point without size in the middle of the 150-unit background, under which the item
            // view is placed.
            engine::ui::RectTransform& container =
                Rect(background.Owner(), "Container", {75, 75}, {0, 0});
            engine::SceneObject& highlight = background.Owner().CreateChild("Highlight");
            // A cell starts without its highlight; the grid helper switches this object on and
            // off.
            highlight.SetActive(false);
            CCell& cell = background.Owner().AddComponent<CCell>();
            cell.dropBgImage = &image;
            cell.container = &container;
            cell.highlightRenderer = &highlight;
        }
        // A sibling of the grid rather than a child of it, so it is not among the grid's cells.
        engine::ui::RectTransform& drag = Rect(screen, "DragContainer", {0, 0}, {0, 0});
        CBattleGrid& grid = gridRect.Owner().AddComponent<CBattleGrid>();
        grid.dragDropContainer = &drag;
        return {&screen, &grid};
    }

    // The centre of cell `id` in canvas units.
    static glm::vec2 CellCentre(int id) {
        // Adds half of the 150-unit side to the lower-left corner: cell 7 gives (400 + 75, 300 +
        // 75) = (475, 375).
        return {200.0f * static_cast<float>(id % 5) + 75.0f,
                175.0f + 200.0f * static_cast<float>(id / 5)};
    }

    // BuildGridScreen does not fill the list of cells, so call this only after a showing has set
    // the grid up. The grid pointer itself is not checked.
    CCell& Cell(int id) const { return *grid->cells.at(static_cast<std::size_t>(id)); }

    void StoreGrid(const std::string& cellsJson) { StoreGrid(rt, cellsJson); }
    // The saved grid the next showing restores: `cellsJson` is the list of cell records.
    static void StoreGrid(engine::Runtime& rt, const std::string& cellsJson) {
        // The records are pasted between the brackets as they are, so they must be valid JSON
        // objects separated by commas. Both price counters go back to 0, and any earlier saved
        // grid is replaced.
        engine::Preferences(rt).SetString(
            "gridData",
            R"({"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[)" + cellsJson + "]}");
    }
    std::string Saved() const { return engine::Preferences(rt).GetString("gridData"); }

    // A rectangle anchored at its parent's lower-left corner.
    static engine::ui::RectTransform& Rect(engine::SceneObject& parent, const std::string& name,
                                           glm::vec2 lowerLeft, glm::vec2 size) {
        auto& rect = parent.CreateChild(name).ReplaceTransform<engine::ui::RectTransform>();
        // With both anchors and the pivot on the same corner, the size delta is the full size and
        // the anchored position is the lower-left corner.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(lowerLeft);
        return rect;
    }

    template <class T>
    T& Asset(const std::string& path) {
        auto asset = std::make_unique<T>();
        // Taken before the move. Ownership passes to the asset registry but the object stays at
        // its address, so the reference holds for as long as the registry keeps the asset.
        T& registered = *asset;
        rt.Assets().Register(path, std::move(asset));
        return registered;
    }

    template <class M, class Configure>
    M& Add(const std::string& name, Configure configure) {
        return Add<M>(rt, name, configure);
    }
    // A manager on its own object, configured before it is enabled.
    template <class M, class Configure>
    static M& Add(engine::Runtime& rt, const std::string& name, Configure configure) {
        engine::SceneObject& object = rt.CreateObject(name);
        // Adding the component to an active object would enable it with its references still
        // unset; configure fills them in between.
        object.SetActive(false);
        M& manager = object.AddComponent<M>();
        configure(manager);
        object.SetActive(true);
        return manager;
    }

    // Must outlive this struct. The pointers below do not own what they point to: the objects
    // belong to the runtime and the configs to its assets.
    engine::Runtime& rt;
    MConfig* config = nullptr;
    MData* data = nullptr;
    MWorld* world = nullptr;
    MSaveLoad* saveLoad = nullptr;
    MVibrations* vibrations = nullptr;
    // MGui on its root canvas, which the round manager awaits and the game screen is shown by.
    gui_tests::GuiRoot guiRoot;
    MGame* game = nullptr;
    MGridHelper* gridHelper = nullptr;
    MEconomyHelper* economy = nullptr;
    CLevelData* level = nullptr;
    SMerge* merge = nullptr;
    SDragDrop* dragDrop = nullptr;
    engine::SceneObject* screen = nullptr;
    CBattleGrid* grid = nullptr;
};

}  // namespace gameplay_test
