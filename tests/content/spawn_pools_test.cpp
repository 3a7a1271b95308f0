/*
 * Checks that loading a scene built with CreateSpawnPools and AddPoolManager leaves both pools
 * findable by name in the registry, and that the resolved MPool holds those same two.
 */
#include <gtest/gtest.h>

#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "content/pools/spawn_pools.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "tests/support/runtime_fixture.h"

namespace {

using SpawnPoolsTest = testing_support::RuntimeFixture;

TEST_F(SpawnPoolsTest, TheMainScenePoolsAreNamedAndTheManagerRegistersWithThem) {
    Rt().Scenes().Register("Main", [](engine::Scene& scene) {
        // The pools come first because the manager is handed them when it is added.
        const content::SpawnPools pools = content::CreateSpawnPools(scene);
        content::AddPoolManager(scene.CreateObject("Managers"), pools);
    });
    ASSERT_TRUE(Rt().Scenes().Load("Main"));

    auto& registry = Rt().Service<engine::PoolRegistry>();
    ASSERT_NE(registry.Find("SpawnPool"), nullptr);
    ASSERT_NE(registry.Find("GuiPool"), nullptr);
    // No frame has been stepped since the load, so registration must happen during the load
    // itself.
    auto* manager = Vessmark::Common::Managers::Resolve<Vessmark::Common::MPool>();
    ASSERT_NE(manager, nullptr) << "registered before any first frame";
    EXPECT_EQ(manager->SpawnPool(), registry.Find("SpawnPool"));
    EXPECT_EQ(manager->GUIPool(), registry.Find("GuiPool"));
}

}  // namespace
