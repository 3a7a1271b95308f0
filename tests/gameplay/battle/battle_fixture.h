#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/level_layouts.h"
#include "content/levels/level_templates.h"
#include "engine/core/resources.h"
#include "tests/gameplay/battle/battle_world.h"
#include "tests/support/runtime_fixture.h"

namespace gameplay_test {

// A BattleWorld with helpers for levels of the test's own making, unit counts and statistics.
class BattleFixture : public testing_support::RuntimeFixture {
protected:
    static constexpr float kTick = 0.02f;

    void SetUp() override {
        Rt().Rand().Seed(1);
        world = std::make_unique<BattleWorld>(Rt());
        Step(kTick);
    }

    // Registers a level of these enemies and player spots at the end of the level list and
    // returns its index.
    int AddLevel(const std::string& name, std::vector<content::EnemySpotLayout> enemies,
                 const std::vector<glm::vec3>& playerSpots) {
        layouts_.push_back({name, std::move(enemies)});
        Rt().Assets().Register(MWorld::kLevelsPath + name,
                               content::BuildLevelTemplate(layouts_.back(), playerSpots));
        auto& levels = world->config->Levels()->Levels;
        levels.push_back(name);
        return static_cast<int>(levels.size()) - 1;
    }
    // Loads the level and runs the frames until its units have registered.
    void Load(int index) {
        world->LoadLevel(index);
        RunFrames(2, kTick);
    }
    void SetUnitCount(int count) {
        EconomyConfig& economy = *world->config->Economy();
        economy.minMaxUnits = {count, count};
        economy.startUnits = count;
    }

    CBattleContainer& Bc() { return *world->Container(); }
    CRecruit& Player(std::size_t i) { return *Bc().monstersList[i]; }
    CRecruit& Enemy(std::size_t i) { return *Bc().enemiesList[i]; }

    // A record that lives as long as the test.
    const UnitStats* Record(UnitStats stats) {
        records_.push_back(stats);
        return &records_.back();
    }
    static UnitStats Stats(EWeaponType type, int lvl, int health, float damage, float range,
                           float attackTime, float delayAfterAttack, float walkSpeed = 3.0f) {
        return {type, lvl, 1.0f, walkSpeed, health, damage, range, attackTime, delayAfterAttack};
    }
    // Both sides' first targets and the round's watch, as when the weapons have arrived.
    void StartFight() { Bc().FightStarted = true; }
    double Now() { return Rt().Clock().UnscaledTime(); }

    std::unique_ptr<BattleWorld> world;

private:
    std::deque<content::LevelLayout> layouts_;
    std::deque<UnitStats> records_;
};

}  // namespace gameplay_test
