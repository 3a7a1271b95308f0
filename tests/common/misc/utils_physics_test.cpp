/*
 * Checks that a layer's mask follows the physics world's collision matrix, and that a layer number
 * outside 0 to 31 gives an empty mask and one error line per call.
 */
#include <gtest/gtest.h>

#include "common/misc/utils.h"
#include "engine/physics/physics_world.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Tarnwick::Common::Misc::Utils;
using UtilsPhysicsLayerMaskTest = testing_support::RuntimeFixture;

TEST_F(UtilsPhysicsLayerMaskTest, SetsTheBitOfEveryLayerTheMatrixLetsCollide) {
    // All 32 bits set read as -1 in a signed int, hence the casts to unsigned below.
    EXPECT_EQ(Utils::GetPhysicsLayerMask(0), -1) << "all 32 layers collide at first";

    auto& world = engine::physics::PhysicsWorld::Of(Rt());
    world.SetLayerCollision(8, 9, false);
    world.SetLayerCollision(8, 8, false);
    world.SetLayerCollision(8, 31, false);
    EXPECT_EQ(static_cast<unsigned>(Utils::GetPhysicsLayerMask(8)),
              ~((1u << 8) | (1u << 9) | (1u << 31)));
    // The matrix is symmetric: switching off 8 with 9 also clears bit 8 in the mask of layer 9.
    EXPECT_EQ(static_cast<unsigned>(Utils::GetPhysicsLayerMask(9)), ~(1u << 8));
    EXPECT_EQ(static_cast<unsigned>(Utils::GetPhysicsLayerMask(31)), ~(1u << 8));
}

TEST_F(UtilsPhysicsLayerMaskTest, ALayerOutOfRangeGivesNoBitsAndAnErrorLine) {
    EXPECT_EQ(Utils::GetPhysicsLayerMask(-1), 0);
    EXPECT_EQ(Utils::GetPhysicsLayerMask(32), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Utils.GetPhysicsLayerMask: no layer"), 2);
}

}  // namespace
