/*
 * Checks which animator parameters a unit gets when one of its animation commands runs. Arm gives
 * the single player unit a stats record and a weapon, Execute fires the command, and
 * ExpectParameters compares the state number and the blends. The animator is not reset between the
 * rows of the table, so a blend left over from an earlier row fails a later one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gameplay/battle/c_weapon.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

constexpr EWeaponType kMelee = EWeaponType::melee;
constexpr EWeaponType kRange = EWeaponType::range;
const char* const kBlends[] = {"idleBlend", "runBlend",      "attackBlend",  "winBlend",
                               "dieBlend",  "atkMeleeBlend", "atkRangeBlend"};

// The order matters: Execute uses the enumerator's value as an index into its own array, so a new
// command needs its entry at the same position there.
enum class Command { Idle, Run, Attack, Win, Die };

struct AnimCase {
    const char* name;
    EWeaponType type;
    int lvl;
    // The weapon model the unit holds; level 0 for none.
    int weaponLevel;
    Command command;
    int states;
    // The non-zero blends; every other one must be 0.
    std::map<std::string, float> blends;
};

class SRecruitAnimTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUnitCount(1);
        Load(AddLevel("Stage", {{{0.0f, 0.0f, 6.0f}, kMelee, 1, 5}}, {{0.0f, 0.0f, 0.0f}}));
    }

    // Selects the weapon by type and level among those the unit already owns. When none matches,
    // curWeapon stays null, which is how the rows with weaponLevel 0 leave the unit without a
    // model.
    void Arm(CRecruit& unit, EWeaponType type, int lvl, int weaponLevel) {
        unit.stats = Record(Stats(type, lvl, 100, 1.0f, 1.5f, 0.4f, 0.6f));
        unit.curWeapon = nullptr;
        for (const engine::Ref<CWeapon>& weapon : unit.weapons) {
            if (weapon->type == type && weapon->level == weaponLevel) {
                unit.curWeapon = weapon;
            }
        }
    }

    static void Execute(CRecruit& unit, Command command) {
        engine::rx::Command<engine::rx::Unit>* commands[] = {
            &unit.IdleAnim, &unit.RunAnim, &unit.AttackAnim, &unit.WinAnim, &unit.Die};
        commands[static_cast<int>(command)]->Execute({});
    }

    // Walks all of kBlends rather than the expected map, so a blend that should have been cleared
    // is caught as well. A blend missing from the map is expected to be 0.
    static void ExpectParameters(const CRecruit& unit, int states,
                                 const std::map<std::string, float>& blends,
                                 const std::string& name) {
        EXPECT_EQ(unit.anim->GetInteger("states"), states) << name;
        for (const char* blend : kBlends) {
            const auto found = blends.find(blend);
            EXPECT_FLOAT_EQ(unit.anim->GetFloat(blend),
                            found != blends.end() ? found->second : 0.0f)
                << name << ": " << blend;
        }
    }
};

TEST_F(SRecruitAnimTest, EachCommandSetsItsStateAndTheBlendsOfTheUnitsWeapon) {
    // Melee gives a blend of 1 and range 2. The attack rows separate two sources: stats of level 2
    // without a model still set attackBlend, but atkMeleeBlend needs the level-2 model in hand.
    // Die comes last, so no row runs on a unit that has already died.
    const AnimCase cases[] = {
        {"unarmed runs", kMelee, 0, 0, Command::Run, 1, {}},
        {"unarmed attacks", kMelee, 0, 0, Command::Attack, 2, {}},
        {"unarmed wins", kMelee, 0, 0, Command::Win, 3, {}},
        {"melee idles", kMelee, 3, 3, Command::Idle, 0, {{"idleBlend", 1}}},
        {"range 3 attacks", kRange, 3, 3, Command::Attack, 2, {{"attackBlend", 2}}},
        {"range with a level-5 model attacks",
         kRange,
         5,
         5,
         Command::Attack,
         2,
         {{"attackBlend", 2}, {"atkRangeBlend", 2}}},
        {"range with a level-2 model attacks",
         kRange,
         2,
         2,
         Command::Attack,
         2,
         {{"attackBlend", 2}, {"atkRangeBlend", 1}}},
        {"melee with a level-2 model attacks",
         kMelee,
         2,
         2,
         Command::Attack,
         2,
         {{"attackBlend", 1}, {"atkMeleeBlend", 1}}},
        {"stats naming a level without a model",
         kMelee,
         2,
         0,
         Command::Attack,
         2,
         {{"attackBlend", 1}}},
        {"range dies", kRange, 4, 4, Command::Die, 4, {{"dieBlend", 2}}},
    };
    CRecruit& unit = Player(0);
    for (const AnimCase& c : cases) {
        Arm(unit, c.type, c.lvl, c.weaponLevel);
        Execute(unit, c.command);
        ExpectParameters(unit, c.states, c.blends, c.name);
    }
}

// The level-5 range model sets atkRangeBlend to 2 during the attack. Run does not use that blend,
// so it must fall back to 0 while runBlend takes the 2 of a range unit.
TEST_F(SRecruitAnimTest, TheSpecialAttackEndsWithTheNextState) {
    CRecruit& unit = Player(0);
    Arm(unit, kRange, 5, 5);
    Execute(unit, Command::Attack);
    ExpectParameters(unit, 2, {{"attackBlend", 2}, {"atkRangeBlend", 2}}, "attack");
    Execute(unit, Command::Run);
    ExpectParameters(unit, 1, {{"runBlend", 2}}, "run");
}

}  // namespace
}  // namespace gameplay_test
