/*
 * Builds ragdolls from the game's template beside a copy of a unit and checks the whole life of a
 * corpse: taking over the pose, the throw, the fall, the sinking and being put away. DeadUnitBody
 * makes the posed unit, Spawn makes the ragdoll at the unit's place and hands over its scale and
 * transforms, and SpawnFor joins the two for the usual case. The ragdoll works on those fields in
 * its first frame, so they are set before one runs, and the tests run a frame before they look at
 * the result.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "common/u/u.h"
#include "engine/core/resources.h"
#include "engine/tween/tween_manager.h"
#include "gameplay/battle/c_ragdoll.h"
#include "gameplay/battle/s_ragdoll.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

using engine::physics::Joint;

// The level holds one unit a side at z = 9 and z = -9, away from kAt, where the tests put the dead
// unit and the ragdoll.
class SRagdollTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUnitCount(1);
        Load(AddLevel("Field", {{{0.0f, 0.0f, 9.0f}, EWeaponType::melee, 1, 5}},
                      {{0.0f, 0.0f, -9.0f}}));
        level = &world->world->CurrentLevel.Value()->Owner();
    }

    // A dead unit's body as the unit AI leaves it: a copy of the player's unit, inactive, its
    // body scaled and a few of its parts turned away from the template's pose.
    engine::Transform& DeadUnitBody(float scale) {
        const auto* unit = Rt().Assets().Load<engine::Template>("Units/Monster");
        engine::SceneObject& copy =
            Rt().Instantiate(unit->Root(), kAt, engine::Transform::LookRotation({1, 0, 1}), level);
        copy.SetActive(false);
        engine::Transform& body = *copy.GetComponent<CRecruit>()->bodyTr;
        body.SetLocalScale(glm::vec3(scale));
        Part(body, "UpperArmR").SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        Part(body, "ThighL").SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
        Part(body, "Head").SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
        return body;
    }
    // Finds a part by name and returns the first match. A missing name throws, so a renamed part
    // fails the test by name instead of leaving a null pointer to follow.
    static engine::Transform& Part(engine::Transform& body, const std::string& name) {
        for (engine::Transform* part : U::GetAllChildren<engine::Transform>(&body)) {
            if (part->Owner().Name() == name) {
                return *part;
            }
        }
        throw std::logic_error("no part " + name);
    }
    // A ragdoll at the unit's pose, told its scale and transforms as the unit AI tells it.
    CRagdoll& Spawn(engine::Transform& unitBody, std::vector<engine::Transform*> copyFrom,
                    bool falls = true) {
        const auto* original = Rt().Assets().Load<engine::Template>("Units/Ragdoll");
        // The body hangs right under the unit's root, and the ragdoll takes the root's place and
        // facing; the body's scale is passed on separately.
        const engine::Transform& unit = *unitBody.Parent();
        engine::SceneObject& made =
            Rt().Instantiate(original->Root(), unit.Position(), unit.Rotation(), level);
        CRagdoll& ragdoll = *made.GetComponent<CRagdoll>();
        ragdoll.scaleTo = unitBody.LocalScale();
        ragdoll.copyTransforms.assign(copyFrom.begin(), copyFrom.end());
        ragdoll.explodeOnAwake = falls;
        return ragdoll;
    }
    CRagdoll& SpawnFor(float scale, bool falls = true) {
        engine::Transform& body = DeadUnitBody(scale);
        return Spawn(body, U::GetAllChildren<engine::Transform>(&body), falls);
    }
    static const engine::Template& Original(engine::Runtime& rt) {
        return *rt.Assets().Load<engine::Template>("Units/Ragdoll");
    }
    // How far apart the two ends of each joint are in the world.
    static float WidestJointGap(const CRagdoll& ragdoll) {
        // Each joint has its anchor in its own part's space and the connected anchor in the other
        // body's, so both are taken to world space before they are compared. A joint in one piece
        // gives 0, as does a ragdoll without joints.
        float widest = 0.0f;
        for (const engine::Ref<Joint>& joint : ragdoll.joints) {
            const glm::vec3 own = joint->GetTransform().TransformPoint(joint->Anchor());
            const glm::vec3 other =
                joint->ConnectedBody()->GetTransform().TransformPoint(joint->ConnectedAnchor());
            widest = std::max(widest, glm::distance(own, other));
        }
        return widest;
    }

    // Off the origin and, with the turned facing in DeadUnitBody, not aligned with an axis, so
    // that a mix-up of local and world poses shows.
    static constexpr glm::vec3 kAt{2.0f, 0.0f, 1.0f};
    engine::SceneObject* level = nullptr;
};

TEST_F(SRagdollTest, TheBodyTakesTheUnitsScaleAndPoseByOrderAndKeepsItsAuthoredAnchors) {
    struct Case {
        const char* name;
        // Transforms handed over beyond the unit's body (negative: fewer).
        int extra;
        int warnings;
    };
    const Case cases[] = {{"equal", 0, 0}, {"more", 3, 1}, {"fewer", -12, 1}};
    const auto authored = Original(Rt()).Root().GetComponentsInChildren<Joint>(true);
    for (const Case& c : cases) {
        ClearLogged();
        engine::Transform& body = DeadUnitBody(1.8f);
        std::vector<engine::Transform*> from = U::GetAllChildren<engine::Transform>(&body);
        const std::size_t unitCount = from.size();
        for (int i = 0; i < c.extra; ++i) {
            // Strays go to the end, so the unit's own parts keep their indices and the pairing by
            // order holds.
            from.push_back(&level->CreateChild("Stray").GetTransform());
        }
        if (c.extra < 0) {
            // Twelve fewer: the last twelve ragdoll parts get no source and must keep the
            // template's pose.
            from.resize(from.size() - static_cast<std::size_t>(-c.extra));
        }
        CRagdoll& ragdoll = Spawn(body, from, false);
        Step(kTick);

        ASSERT_EQ(ragdoll.transforms.size(), unitCount) << c.name << ": bodies built to match";
        EXPECT_EQ(ragdoll.bodyTr->LocalScale(), glm::vec3(1.8f)) << c.name;
        const auto template_ = U::GetAllChildren<engine::Transform>(
            Original(Rt()).Root().GetComponent<CRagdoll>()->bodyTr.Get());
        for (std::size_t i = 0; i < ragdoll.transforms.size(); ++i) {
            const engine::Transform& part = *ragdoll.transforms[i];
            if (i < from.size()) {
                EXPECT_LT(glm::distance(part.Position(), from[i]->Position()), 1e-4f)
                    << c.name << " " << part.Owner().Name();
                EXPECT_GT(std::abs(glm::dot(part.Rotation(), from[i]->Rotation())), 0.9999f)
                    << c.name << " " << part.Owner().Name();
            } else {
                EXPECT_LT(glm::distance(part.LocalPosition(), template_[i]->LocalPosition()), 1e-5f)
                    << c.name << " " << part.Owner().Name() << " keeps the template's pose";
            }
        }
        ASSERT_EQ(ragdoll.joints.size(), authored.size()) << c.name;
        for (std::size_t i = 0; i < authored.size(); ++i) {
            // Taking on a scale of 1.8 must not alter the anchors, which are stored in local
            // space; _anchors keeps a copy of them.
            EXPECT_EQ(ragdoll.joints[i]->Anchor(), authored[i]->Anchor()) << c.name << i;
            EXPECT_EQ(ragdoll.joints[i]->ConnectedAnchor(), authored[i]->ConnectedAnchor())
                << c.name << i;
            EXPECT_EQ(ragdoll._anchors[i], authored[i]->Anchor()) << c.name << i;
        }
        ASSERT_EQ(ragdoll.rbDatas.size(), ragdoll.rigidBodies.size()) << c.name;
        for (std::size_t i = 0; i < ragdoll.rbDatas.size(); ++i) {
            const engine::Transform& tr = ragdoll.rigidBodies[i]->GetTransform();
            // rbDatas holds the pose taken here: the position local to the parent, the rotation in
            // world space.
            EXPECT_EQ(ragdoll.rbDatas[i].Position, tr.LocalPosition()) << c.name << i;
            EXPECT_GT(std::abs(glm::dot(ragdoll.rbDatas[i].Rotation, tr.Rotation())), 0.9999f)
                << c.name << i;
        }
        EXPECT_EQ(CountLogged(engine::LogType::Warning, "body transforms"), c.warnings) << c.name;
    }
}

TEST_F(SRagdollTest, TheFallThrowsEveryPartWithAnImpulseOf20To30AwayFromTheFacing) {
    // Summed over all four ragdolls. A single part is not held to a direction; only the sum of the
    // unit directions has to point against the facing.
    glm::vec3 total{0.0f};
    const int ragdolls = 4;
    for (int i = 0; i < ragdolls; ++i) {
        CRagdoll& ragdoll = SpawnFor(1.0f);
        Step(kTick);
        ASSERT_EQ(ragdoll.rigidBodies.size(), 11u);
        for (const auto& body : ragdoll.rigidBodies) {
            EXPECT_FALSE(body->IsKinematic());
            // The parts start at rest, so velocity times mass gives back the impulse: a part of
            // mass 2 thrown with 20 would have a speed of 10.
            const glm::vec3 impulse = body->Velocity() * body->Mass();
            EXPECT_GE(glm::length(impulse), 20.0f - 1e-3f) << body->Owner().Name();
            EXPECT_LE(glm::length(impulse), 30.0f + 1e-3f) << body->Owner().Name();
            total += impulse / glm::length(impulse);
        }
        EXPECT_LT(glm::dot(total, ragdoll.GetTransform().Forward()), 0.0f) << i;
    }
}

TEST_F(SRagdollTest, TheCorpseFallsForTwoSecondsThenSinksTwoAndIsPutAwayAtRest) {
    CRagdoll& ragdoll = SpawnFor(1.0f);
    Step(kTick);
    const float startY = ragdoll.GetTransform().Position().y;
    // True only if every collider has the given state; an empty list counts as a failure, so the
    // check cannot pass on nothing.
    auto allColliders = [&](bool enabled) {
        for (const auto& collider : ragdoll.colliders) {
            if (collider->Enabled() != enabled) {
                return false;
            }
        }
        return !ragdoll.colliders.empty();
    };
    auto allKinematic = [&](bool kinematic) {
        for (const auto& body : ragdoll.rigidBodies) {
            if (body->IsKinematic() != kinematic) {
                return false;
            }
        }
        return true;
    };
    // 98 frames of 0.02 s are 1.96 s; three more make 2.02 s, just past the switch from falling to
    // sinking.
    RunFrames(98, kTick);
    EXPECT_TRUE(allKinematic(false)) << "falling at 1.96 s";
    EXPECT_TRUE(allColliders(true));
    RunFrames(3, kTick);
    EXPECT_TRUE(allKinematic(true)) << "sinking from 2 s";
    EXPECT_TRUE(allColliders(false));
    EXPECT_TRUE(ragdoll.moveDownTween.IsActive());
    // Halfway down at 2.5 s.
    RunFrames(24, kTick);
    // The sinking covers 2 in the second from 2 s to 3 s, so about 1 is done here, with 0.2 to
    // spare each way.
    EXPECT_LT(ragdoll.GetTransform().Position().y, startY - 0.8f);
    EXPECT_GT(ragdoll.GetTransform().Position().y, startY - 1.2f);
    ASSERT_TRUE(RunUntil([&] { return !ragdoll.Owner().ActiveSelf(); }, 30, kTick))
        << "put away at 3 s";
    EXPECT_NEAR(ragdoll.GetTransform().Position().y, startY - 2.0f, 1e-4f);
    EXPECT_TRUE(allColliders(true));
    // The fall moved the parts; being put away returns them to the positions recorded in rbDatas,
    // at rest and with their colliders on.
    for (std::size_t i = 0; i < ragdoll.rbDatas.size(); ++i) {
        EXPECT_LT(glm::distance(ragdoll.rigidBodies[i]->GetTransform().LocalPosition(),
                                ragdoll.rbDatas[i].Position),
                  1e-4f)
            << i;
        EXPECT_EQ(ragdoll.rigidBodies[i]->Velocity(), glm::vec3(0.0f)) << i;
    }
    EXPECT_FALSE(ragdoll.moveDownTween.IsActive());
    EXPECT_EQ(ragdoll.GetTransform().Parent(), &level->GetTransform());
}

TEST_F(SRagdollTest, ALevelDestroyedWhileTheCorpseWaitsOrSinksEndsItsTweens) {
    auto& tweens = Rt().Service<engine::tween::TweenManager>();
    // 50 frames are 1 s, when the corpse still waits; 125 are 2.5 s, when it sinks. The two phases
    // run on different tweens, so the handle is picked by the frame count.
    for (const int frames : {50, 125}) {
        Load(AddLevel("Field " + std::to_string(frames),
                      {{{0.0f, 0.0f, 9.0f}, EWeaponType::melee, 1, 5}}, {{0.0f, 0.0f, -9.0f}}));
        level = &world->world->CurrentLevel.Value()->Owner();
        RunFrames(5, kTick);
        const std::size_t before = tweens.ActiveCount();
        CRagdoll& ragdoll = SpawnFor(1.0f);
        RunFrames(frames, kTick);
        // A copy of the handle, because the ragdoll goes with the level and must not be read after
        // Destroy.
        const engine::tween::TweenHandle pending =
            frames < 100 ? ragdoll.kinematicOnTween : ragdoll.moveDownTween;
        ASSERT_TRUE(pending.IsActive()) << frames;
        Rt().Destroy(*level);
        RunFrames(120, kTick);
        EXPECT_FALSE(pending.IsActive()) << frames;
        EXPECT_LE(tweens.ActiveCount(), before) << frames;
    }
}

TEST_F(SRagdollTest, JointsHoldTheirPivotsTogetherAfterASecondOfFallingAtScale18) {
    CRagdoll& ragdoll = SpawnFor(1.8f);
    Step(kTick);
    ASSERT_LT(WidestJointGap(ragdoll), 1e-3f) << "posed whole";
    RunFrames(50, kTick);
    EXPECT_LT(ragdoll.rigidBodies.front()->GetTransform().Position().y, 1.0f) << "on the ground";
    // In motion the joints may give a little, so the limit is 50 times wider than for the fresh
    // pose.
    EXPECT_LT(WidestJointGap(ragdoll), 0.05f);
}

TEST_F(SRagdollTest, TheToggleSwitchesThePhysicsAndTheExplosionPushesFromBelow) {
    CRagdoll& ragdoll = SpawnFor(1.0f, false);
    Step(kTick);
    for (const bool on : {true, false}) {
        ragdoll.ToggleRagdoll();
        EXPECT_EQ(ragdoll.isRagdollNow, on);
        for (const auto& body : ragdoll.rigidBodies) {
            EXPECT_EQ(body->IsKinematic(), !on) << body->Owner().Name();
        }
    }
    // The loop ended with the physics off; a third toggle frees the parts, as a push has no effect
    // on a kinematic body.
    ragdoll.ToggleRagdoll();
    const glm::vec3 centre = ragdoll.GetTransform().Position() + glm::vec3(0.0f, -1.0f, 0.0f);
    ragdoll.Explode();
    Step(kTick);
    for (const auto& body : ragdoll.rigidBodies) {
        const glm::vec3 away = body->Position() - centre;
        EXPECT_GT(glm::dot(body->Velocity(), away), 0.0f) << body->Owner().Name();
    }
}

}  // namespace
}  // namespace gameplay_test
