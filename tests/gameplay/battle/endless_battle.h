#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "bench/battle_spots.h"
#include "content/levels/level_layouts.h"
#include "content/levels/level_templates.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_surface.h"
#include "tests/gameplay/battle/battle_world.h"

namespace gameplay_test {

// A battle that never ends: `perSide` units a side, half melee and half ranged, on a level of
// the game's making, with hit points that outlast any run, so it stays in its steady state
// (units chase, attack in their rhythm, hit and animate). Shared by the battle benchmark and the
// allocation test.
class EndlessBattle {
public:
    static constexpr float kFrame = 0.02f;
    static constexpr int kWarmUpFrames = 300;
    // Where a side's outer row stands, on either side of x = 0, so that the sides' blocks of rows
    // 1.5 m apart stay clear of each other; the navigation ground is 3 m wider each way.
    static float OuterX(int perSide) {
        const int rows = (perSide + 9) / 10;
        return std::max(9.0f, 1.5f * static_cast<float>(rows) + 1.5f);
    }

    // `atFightStart`, when given, sees the battle after the fight's first frame (first targets
    // chosen, nobody moved yet), before the warm-up.
    EndlessBattle(std::unique_ptr<engine::Runtime> runtime, int perSide,
                  const std::function<void(EndlessBattle&)>& atFightStart = {})
        : runtime_(std::move(runtime)), world_(*runtime_) {
        const float outerX = OuterX(perSide);
        std::vector<content::EnemySpotLayout> enemies;
        std::vector<glm::vec3> players;
        for (int i = 0; i < perSide; ++i) {
            enemies.push_back({bench::BattleSpot(1, i, outerX), EWeaponType::melee, 1, 5});
            players.push_back(bench::BattleSpot(0, i, outerX));
        }
        layout_ = {"Bench", enemies};
        std::unique_ptr<engine::Template> level = content::BuildLevelTemplate(layout_, players);
        // The navigation ground fits the blocks, whatever the size of the shipped levels' one.
        if (auto* surface =
                level->Root().GetComponentInChildren<engine::nav::NavMeshSurface>(true)) {
            const float side = 2.0f * outerX + 6.0f;
            surface->geometry = engine::nav::NavMeshGeometry();
            surface->geometry.AddGround({0.0f, 0.0f, 0.0f}, side, side);
        }
        runtime_->Assets().Register(MWorld::kLevelsPath + layout_.name, std::move(level));
        auto& levels = world_.config->Levels()->Levels;
        levels.push_back(layout_.name);
        // Each hit's money text is a new instance by design (texts are never handed back to the
        // pool), so the steady state is measured without them; the soak plays them.
        world_.config->Core()->hitMoneyShow = false;
        EconomyConfig& economy = *world_.config->Economy();
        economy.minMaxUnits = {perSide, perSide};
        economy.startUnits = perSide;
        runtime_->RunFrame(kFrame);
        world_.LoadLevel(static_cast<int>(levels.size()) - 1);
        runtime_->RunFrame(kFrame);
        runtime_->RunFrame(kFrame);

        CBattleContainer& bc = *world_.Container();
        Arm(bc.monstersList, true);
        Arm(bc.enemiesList, false);
        bc.FightStarted = true;
        runtime_->RunFrame(kFrame);
        if (atFightStart) {
            atFightStart(*this);
        }
        for (int frame = 1; frame < kWarmUpFrames; ++frame) {
            runtime_->RunFrame(kFrame);
        }
    }

    void Frame() { runtime_->RunFrame(kFrame); }

    engine::Runtime& Runtime() { return *runtime_; }
    CBattleContainer& Container() { return *world_.Container(); }
    CLevelData& Level() { return *world_.world->CurrentLevel.Value().Get(); }

    long attacks = 0;

private:
    // Half melee, half range, with hit points that outlast any run.
    void Arm(const engine::rx::ObservableCollection<engine::Ref<CRecruit>>& units, bool players) {
        const UnitStats melee{
            EWeaponType::melee, 1, 1.0f, 3.5f, 2000000000, 10.0f, 1.4f, 0.6f, 0.35f};
        const UnitStats range{
            EWeaponType::range, 1, 1.0f, 3.0f, 2000000000, 8.0f, 6.0f, 0.8f, 0.5f};
        std::size_t i = 0;
        for (const engine::Ref<CRecruit>& unit : units) {
            records_.push_back(i++ % 2 == 0 ? melee : range);
            unit->stats = &records_.back();
            unit->AttackAnim.Subscribe([this](auto) { ++attacks; });
            if (players) {
                unit->ShowWeapon.Execute({});
            }
        }
    }

    std::unique_ptr<engine::Runtime> runtime_;
    BattleWorld world_;
    content::LevelLayout layout_;
    std::deque<UnitStats> records_;
};

}  // namespace gameplay_test
