#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "content/config/config_assets.h"
#include "content/content.h"
#include "content/levels/level_layouts.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/nav/baked_nav_mesh.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/battle/c_spawn_spot.h"
#include "gameplay/battle/c_weapon.h"
#include "tests/support/runtime_fixture.h"

namespace content_test {
namespace {

class ContentTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        content::RegisterContent(Rt());
        engine::SceneObject& object = Rt().CreateObject("MConfig");
        // The object is inactive while the component is added and its assets are assigned, so
        // MConfig becomes active only with its references in place.
        object.SetActive(false);
        config = &object.AddComponent<MConfig>();
        content::AssignConfigAssets(*config, Rt().Assets());
        object.SetActive(true);
    }

    int ErrorCount() const { return CountLogged(engine::LogType::Error, ""); }

    // Points to a component owned by the scene object made in SetUp; the fixture does not delete
    // it.
    MConfig* config = nullptr;
};

TEST_F(ContentTest, EveryConfigurationFileReadsWithoutAnError) {
    EXPECT_EQ(ErrorCount(), 0);
    // The count above says only that something failed; this loop puts the text of each error into
    // the test output.
    for (const auto& message : Logged()) {
        EXPECT_NE(message.type, engine::LogType::Error) << message.text;
    }
    EXPECT_NE(config->Core(), nullptr);
    EXPECT_NE(config->GrayscaleConfig(), nullptr);
    EXPECT_NE(config->Economy(), nullptr);
    EXPECT_NE(config->PlayerStats(), nullptr);
    EXPECT_NE(config->EnemyStats(), nullptr);
    EXPECT_NE(config->Levels(), nullptr);
    EXPECT_NE(config->Upgrades(), nullptr);
    EXPECT_NE(config->ItemVisualConfig(), nullptr);
    // Code that asks Managers for the configuration must get this very component, the one SetUp
    // filled.
    EXPECT_EQ(Vessmark::Common::Managers::Resolve<MConfig>(), config);
}

TEST_F(ContentTest, EveryItemLevelHasATemplateACellColourAndPlayerStats) {
    const ItemVisualConfig& items = *config->ItemVisualConfig();
    const CoreConfig& core = *config->Core();
    // The members are references into the loaded configuration, so no list is copied and the
    // configuration must outlive the loop.
    struct Kind {
        EWeaponType type;
        const std::vector<AssetReference>& templates;
        const std::vector<engine::Color>& colours;
    };
    for (const Kind& kind : {Kind{EWeaponType::melee, items.meleeItems, core.UiMeleeBgColor},
                             Kind{EWeaponType::range, items.rangedItems, core.UiRangeBgColor}}) {
        ASSERT_GE(kind.templates.size(), 2u);
        EXPECT_EQ(kind.colours.size(), kind.templates.size());
        // Levels count from 1 and the list from 0, so level 1 uses templates[0]. With three
        // templates, levels 1, 2 and 3 each need a template and a statistics record.
        for (std::size_t level = 1; level <= kind.templates.size(); ++level) {
            EXPECT_NE(kind.templates[level - 1].FindTemplate(), nullptr) << level;
            EXPECT_NE(config->PlayerStats()->Find({kind.type, static_cast<int>(level)}), nullptr)
                << level;
        }
    }
    EXPECT_EQ(ErrorCount(), 0);
}

// A bought item's level comes from the upgrade settings and must be a level that exists.
TEST_F(ContentTest, BoughtItemsHaveALevelThatExists) {
    const UpgradesConfig& upgrades = *config->Upgrades();
    EXPECT_GE(upgrades.GetTowerPower(0), 1);
    // A negative level would become a huge number in this cast, so it fails here as well as at the
    // lower bound.
    EXPECT_LE(static_cast<std::size_t>(upgrades.GetTowerPower(0)),
              config->ItemVisualConfig()->meleeItems.size());
}

TEST_F(ContentTest, TheLevelListHasTenOrMoreLevelsEachWithATemplateAndItsParts) {
    const LevelsConfig& levels = *config->Levels();
    ASSERT_GE(levels.Levels.size(), 10u);
    ASSERT_EQ(levels.Levels.size(), content::LevelLayouts(Rt().Assets()).size());
    for (std::size_t i = 0; i < levels.Levels.size(); ++i) {
        const std::string& name = levels.Levels[i];
        EXPECT_EQ(name, content::LevelLayouts(Rt().Assets())[i].name);
        auto* level = Rt().Assets().Load<engine::Template>(MWorld::kLevelsPath + name);
        ASSERT_NE(level, nullptr) << name;
        engine::SceneObject& root = level->Root();
        EXPECT_NE(root.GetExactComponent<CLevelData>(), nullptr) << name;
        std::vector<std::string> parts;
        for (engine::SceneObject* child : root.Children()) {
            parts.push_back(child->Name());
        }
        EXPECT_EQ(parts, (std::vector<std::string>{"Cams", "Player", "BattleContainer"})) << name;
    }
}

TEST_F(ContentTest, EveryEnemyHasStatsAndThereAreSpotsForTheLargestSquad) {
    const EconomyConfig& economy = *config->Economy();
    EXPECT_GT(economy.minMaxUnits.min, 0);
    EXPECT_LE(economy.minMaxUnits.min, economy.minMaxUnits.max);
    EXPECT_GE(content::PlayerSpotPositions(Rt().Assets()).size(),
              static_cast<std::size_t>(economy.minMaxUnits.max));
    for (const content::LevelLayout& layout : content::LevelLayouts(Rt().Assets())) {
        EXPECT_FALSE(layout.enemies.empty()) << layout.name;
        for (const content::EnemySpotLayout& enemy : layout.enemies) {
            EXPECT_NE(config->EnemyStats()->Find({enemy.type, enemy.lvl}), nullptr) << layout.name;
            EXPECT_GT(enemy.moneyForKill, 0);
        }
    }
}

TEST_F(ContentTest, EveryLevelsBattleContainerHoldsItsSpotsAndNavigationSurface) {
    for (const content::LevelLayout& layout : content::LevelLayouts(Rt().Assets())) {
        auto* level = Rt().Assets().Load<engine::Template>(MWorld::kLevelsPath + layout.name);
        ASSERT_NE(level, nullptr) << layout.name;
        CBattleContainer* container =
            level->Root().GetExactComponent<CLevelData>()->battleContainer.Get();
        ASSERT_NE(container, nullptr) << layout.name;
        EXPECT_NE(container->Owner().GetComponent<engine::nav::NavMeshSurface>(), nullptr);
        EXPECT_TRUE(container->prefabContainer) << layout.name;
        ASSERT_EQ(container->EnemySpotsList.size(), layout.enemies.size()) << layout.name;
        for (std::size_t i = 0; i < layout.enemies.size(); ++i) {
            const CSpawnSpot& spot = *container->EnemySpotsList[i];
            EXPECT_EQ(spot.type, layout.enemies[i].type) << layout.name;
            EXPECT_EQ(spot.lvl, layout.enemies[i].lvl) << layout.name;
            EXPECT_EQ(spot.moneyForKill, layout.enemies[i].moneyForKill) << layout.name;
        }
        EXPECT_GE(container->PlayerSpotsList.size(),
                  static_cast<std::size_t>(config->Economy()->minMaxUnits.max))
            << layout.name;
    }
}

// Each side's template carries a weapon model for every statistics record of its side, its
// collider on its side's layer and an animator with every parameter the unit animation sets.
TEST_F(ContentTest, UnitTemplatesHaveAModelPerWeaponTheirSidesLayerAndTheAnimatorParameters) {
    struct Side {
        const char* templatePath;
        const UnitStatsConfig* stats;
        const char* layer;
    };
    for (const Side& side : {Side{"Units/Monster", config->PlayerStats(), "player"},
                             Side{"Units/Enemy", config->EnemyStats(), "enemy"}}) {
        auto* unit = Rt().Assets().Load<engine::Template>(side.templatePath);
        ASSERT_NE(unit, nullptr) << side.templatePath;
        const engine::SceneObject& root = unit->Root();
        EXPECT_EQ(root.Layer(), Rt().LayerNames().NameToLayer(side.layer)) << side.templatePath;
        EXPECT_NE(root.GetComponent<engine::physics::Collider>(), nullptr);
        EXPECT_NE(root.GetComponent<engine::nav::NavAgent>(), nullptr);
        const CRecruit* recruit = root.GetExactComponent<CRecruit>();
        ASSERT_NE(recruit, nullptr) << side.templatePath;
        ASSERT_TRUE(recruit->bodyTr && recruit->renderer && recruit->anim) << side.templatePath;
        for (const char* parameter : {"states", "idleBlend", "runBlend", "attackBlend", "winBlend",
                                      "dieBlend", "atkMeleeBlend", "atkRangeBlend"}) {
            EXPECT_TRUE(recruit->anim->HasParameter(parameter)) << parameter;
        }
        for (const UnitStats& stats : side.stats->Stats) {
            int models = 0;
            for (const engine::Ref<CWeapon>& weapon : recruit->weapons) {
                models += weapon->type == stats.type && weapon->level == stats.lvl ? 1 : 0;
            }
            // An unarmed unit (a player unit beyond the grid's items) carries no weapon.
            EXPECT_EQ(models, stats.type == EWeaponType::none ? 0 : 1)
                << side.templatePath << " type " << static_cast<int>(stats.type) << " level "
                << stats.lvl;
        }
    }
    EXPECT_EQ(ErrorCount(), 0);
}

// Difficulty as the enemies' summed health times summed damage per second.
TEST_F(ContentTest, EachLevelIsHarderThanTheOneBefore) {
    double previous = 0.0;
    for (const content::LevelLayout& layout : content::LevelLayouts(Rt().Assets())) {
        double health = 0.0;
        double damagePerSecond = 0.0;
        for (const content::EnemySpotLayout& enemy : layout.enemies) {
            const UnitStats* stats = config->EnemyStats()->Find({enemy.type, enemy.lvl});
            ASSERT_NE(stats, nullptr);
            health += stats->health;
            damagePerSecond += stats->damage / (stats->attackTime + stats->delayAfterAttack);
        }
        const double difficulty = health * damagePerSecond;
        EXPECT_GT(difficulty, previous) << layout.name;
        previous = difficulty;
    }
}

TEST_F(ContentTest, RewardsAreSetAndNeverShrink) {
    const std::vector<std::int32_t>& rewards = config->Core()->levelRewards;
    ASSERT_FALSE(rewards.empty());
    // Starts at 1 so that each reward has a predecessor to compare with. Equal neighbours are
    // allowed.
    for (std::size_t i = 1; i < rewards.size(); ++i) {
        EXPECT_GE(rewards[i], rewards[i - 1]);
    }
}

TEST_F(ContentTest, EveryLevelLoadsIncludingThoseAfterTheLast) {
    MData& data = Rt().CreateObject("MData").AddComponent<MData>();
    MWorld& world = Rt().CreateObject("MWorld").AddComponent<MWorld>();
    const auto count = static_cast<int>(config->Levels()->Levels.size());
    // Runs ten indices past the list: with 10 levels it goes from 0 to 19, and the numbers from 10
    // on must load a level too.
    for (int index = 0; index < count + 10; ++index) {
        // LoadLevel takes no argument, so the level number has to be in MData before the call.
        data.Level = index;
        engine::Task<> load = world.LoadLevel();
        // The load advances as frames run, so the test steps until it is complete and only then
        // asks whether it failed.
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 5)) << index;
        ASSERT_FALSE(load.IsFaulted()) << index;
        ASSERT_NE(world.CurrentLevel.Value(), nullptr);
    }
    // One more frame runs before the errors are counted, so that trouble showing up just after the
    // last load is included.
    Step();
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// A level whose navigation mesh has no current baked file builds it at every load: a player
// waits for that work. scripts/bake-navmeshes bakes them again after a change of the ground.
TEST_F(ContentTest, EveryLevelHasACurrentBakedNavigationMesh) {
    const LevelsConfig& levels = *config->Levels();
    for (const std::string& name : levels.Levels) {
        const auto* level = Rt().Assets().Load<engine::Template>(MWorld::kLevelsPath + name);
        ASSERT_NE(level, nullptr) << name;
        engine::SceneObject& copy =
            Rt().Instantiate(level->Root(), levels.levelSpawnPosition, glm::quat(1, 0, 0, 0));
        const auto* surface = copy.GetComponentInChildren<engine::nav::NavMeshSurface>(true);
        ASSERT_NE(surface, nullptr) << name;
        const auto file = engine::nav::BakedNavMeshFile(
            content::DataDirectory() / "navmesh",
            engine::nav::BakedNavMeshKey(surface->WorldGeometry(), surface->settings));
        EXPECT_TRUE(std::filesystem::exists(file))
            << "level \"" << name << "\" has no current baked navigation mesh (" << file.string()
            << "): run scripts/bake-navmeshes";
        Rt().Destroy(copy);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "baked"), 0);
}

}  // namespace
}  // namespace content_test
