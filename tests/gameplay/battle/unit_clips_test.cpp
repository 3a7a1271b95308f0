// The unit template's clips as a player sees them: each animation command puts the body's
// parts where its state says at a known time.
#include <gtest/gtest.h>

#include <cmath>

#include "common/u/u.h"
#include "gameplay/battle/c_weapon.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

// The order must match the commands array in Execute, which is indexed by the enum's value.
enum class Command { Idle, Run, Attack, Win, Die };

// The expected rotation is about x alone, so a turn about y or z also counts as a deviation.
struct PartPose {
    const char* part;
    float degrees;  // about the part's x axis
};

// One sample of a clip: the command is executed on a unit with this weapon, and after the given
// seconds the state and the listed parts are checked. Parts that are not listed are not compared.
struct ClipCase {
    const char* name;
    EWeaponType weapon;
    Command command;
    const char* state;
    float seconds;
    std::vector<PartPose> poses;
};

class UnitClipsTest : public BattleFixture {
protected:
    // The single enemy stands 9 away and the fight is never started, so the commands a test
    // executes are what drives the player's animation.
    void SetUp() override {
        BattleFixture::SetUp();
        SetUnitCount(1);
        Load(AddLevel("Stage", {{{0.0f, 0.0f, 9.0f}, EWeaponType::melee, 1, 5}},
                      {{0.0f, 0.0f, 0.0f}}));
    }
    static engine::Transform& Part(CRecruit& unit, const std::string& name) {
        for (engine::Transform* part : U::GetAllChildren<engine::Transform>(unit.bodyTr.Get())) {
            if (part->Owner().Name() == name) {
                return *part;
            }
        }
        // Throwing makes a misspelt or renamed part fail the test instead of being skipped.
        throw std::logic_error("no part " + name);
    }
    static void Execute(CRecruit& unit, Command command) {
        engine::rx::Command<engine::rx::Unit>* commands[] = {
            &unit.IdleAnim, &unit.RunAnim, &unit.AttackAnim, &unit.WinAnim, &unit.Die};
        commands[static_cast<int>(command)]->Execute({});
    }
};

TEST_F(UnitClipsTest, EachStateMovesThePartsItNames) {
    // The weapon decides which state Attack enters: Attack for melee, AttackRange for ranged. Both
    // are sampled twice to catch the movement, not just one pose: the melee arm goes from -165
    // degrees at 0.35 s to -60 at 0.5 s. Die comes last, so no other case runs on a unit that has
    // already died.
    const ClipCase cases[] = {
        {"idle",
         EWeaponType::melee,
         Command::Idle,
         "Idle",
         1.0f,
         {{"Torso", 3.0f}, {"UpperArmR", -6.0f}, {"ForearmR", -70.0f}, {"ThighL", 0.0f}}},
        {"run",
         EWeaponType::melee,
         Command::Run,
         "Run",
         0.3f,
         {{"ThighL", 30.0f}, {"ShinL", 60.0f}, {"ThighR", -35.0f}, {"UpperArmR", 10.0f}}},
        {"melee swing, raised",
         EWeaponType::melee,
         Command::Attack,
         "Attack",
         0.35f,
         {{"UpperArmR", -165.0f}, {"ForearmR", -30.0f}, {"Torso", -10.0f}}},
        {"melee swing, struck",
         EWeaponType::melee,
         Command::Attack,
         "Attack",
         0.5f,
         {{"UpperArmR", -60.0f}, {"Torso", 18.0f}}},
        {"ranged recoil",
         EWeaponType::range,
         Command::Attack,
         "AttackRange",
         0.08f,
         {{"UpperArmR", -112.0f}, {"ForearmR", -20.0f}, {"UpperArmL", -75.0f}}},
        {"ranged aim",
         EWeaponType::range,
         Command::Attack,
         "AttackRange",
         0.4f,
         {{"UpperArmR", -88.0f}, {"Torso", 0.0f}}},
        {"win",
         EWeaponType::melee,
         Command::Win,
         "Win",
         0.4f,
         {{"UpperArmL", -175.0f}, {"UpperArmR", -175.0f}, {"ShinL", 0.0f}}},
        {"die",
         EWeaponType::melee,
         Command::Die,
         "Die",
         0.5f,
         {{"Torso", -35.0f}, {"Head", -25.0f}, {"UpperArmR", -60.0f}}},
    };
    for (const ClipCase& c : cases) {
        CRecruit& unit = Player(0);
        unit.stats = Record(Stats(c.weapon, 3, 100, 1.0f, 1.5f, 0.4f, 0.6f));
        // Another state first, so that every case enters its own from the start.
        Execute(unit, c.command == Command::Idle ? Command::Win : Command::Idle);
        Step(kTick);
        Execute(unit, c.command);
        // Frames of about the fixed step that add up to the time exactly.
        const int frames = static_cast<int>(std::ceil(c.seconds / kTick));
        RunFrames(frames, c.seconds / static_cast<float>(frames));
        EXPECT_EQ(unit.anim->CurrentStateInfo().shortNameHash, engine::anim::NameToHash(c.state))
            << c.name;
        for (const PartPose& pose : c.poses) {
            const glm::quat expected = engine::Transform::FromEulerDegrees({pose.degrees, 0, 0});
            const glm::quat actual = Part(unit, pose.part).LocalRotation();
            // The angle between two rotations is twice the arc cosine of their dot product. The
            // absolute value is needed because q and -q are the same rotation, and the cap at 1
            // because rounding slightly above it would make acos return NaN. One degree apart
            // corresponds to a dot product of about 0.99996.
            const float apart = glm::degrees(
                2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(expected, actual)))));
            EXPECT_LT(apart, 1.0f) << c.name << ": " << pose.part << " at " << pose.degrees;
        }
    }
}

TEST_F(UnitClipsTest, TheRangedAimHoldsTheWeaponAheadAtShoulderHeight) {
    CRecruit& unit = Player(0);
    unit.stats = Record(Stats(EWeaponType::range, 3, 100, 1.0f, 1.5f, 0.4f, 0.6f));
    unit.ShowWeapon.Execute({});
    ASSERT_TRUE(unit.curWeapon);
    unit.AttackAnim.Execute({});
    // 20 ticks are 0.4 s, the moment of the "ranged aim" case above, when the recoil is over and
    // the arm is almost level.
    RunFrames(20, kTick);
    // In the unit's own space z points ahead and y up, so the limits hold wherever the unit stands
    // or faces.
    const glm::vec3 tip =
        unit.GetTransform().InverseTransformPoint(unit.curWeapon->firePoint->Position());
    EXPECT_GT(tip.z, 0.5f) << "ahead";
    EXPECT_GT(tip.y, 1.1f);
    EXPECT_LT(tip.y, 1.8f);
}

}  // namespace
}  // namespace gameplay_test
