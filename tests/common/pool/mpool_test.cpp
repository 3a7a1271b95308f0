/*
 * Checks the pool manager and the static Pool facade on top of it. The fixture registers a
 * template, builds spawn pools and activates a manager that holds them. The tests then follow an
 * instance from spawning through despawning to reuse. They also cover the failures: a missing
 * pool, an object that the pool did not hand out, and a facade call before a manager is
 * registered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "common/pool/pool.h"
#include "engine/core/resources.h"
#include "engine/pool/spawn_pool.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Managers;
using Vessmark::Common::MPool;
using Vessmark::Common::Pool;

class MPoolTest : public testing_support::RuntimeFixture {
protected:
    // Ownership passes to the runtime's assets; loading the same path afterwards yields the
    // reference that the tests use.
    engine::Template& MakeTemplate(const char* path) {
        Rt().Assets().Register(path, std::make_unique<engine::Template>("Spark"));
        return *Rt().Assets().Load<engine::Template>(path);
    }

    // The Runtime owns the template, so it goes before the Runtime does.
    MPoolTest() : spark(MakeTemplate("Effects/Spark")) {
        // The pose differs from the default, so a spawn without a pose can be recognised as taking
        // the template's own.
        spark.Root().GetTransform().SetPosition({1, 2, 3});
        spark.Root().GetTransform().SetLocalEulerAngles({0, 45, 0});
    }

    engine::SpawnPool& MakePool(const char* name) {
        return Rt().CreateObject(name).AddComponent<engine::SpawnPool>();
    }

    // The manager on an inactive object with the pools given, then activated.
    MPool& MakeManager(engine::SpawnPool* effects, engine::SpawnPool* screens) {
        engine::SceneObject& object = Rt().CreateObject("Managers");
        // On an active object the component would be enabled as soon as it is added, before its
        // pools are set, and its initialisation would fail.
        object.SetActive(false);
        MPool& manager = object.AddComponent<MPool>();
        manager.SetSpawnPool(effects);
        manager.SetGUIPool(screens);
        object.SetActive(true);
        return manager;
    }

    engine::Template& spark;
};

TEST_F(MPoolTest, RegistersInsideItsEnableWhenBothPoolsAreSet) {
    MPool& manager = MakeManager(&MakePool("SpawnPool"), &MakePool("GuiPool"));
    // No frame is run between activation and this check, so registration has to finish inside
    // SetActive.
    EXPECT_EQ(Managers::Resolve<MPool>(), &manager);
    EXPECT_EQ(manager.GUIPool()->PoolName(), "GuiPool");
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(MPoolTest, EachMissingPoolGivesTwoLinesAndNoRegistration) {
    struct Case {
        const char* name;
        bool effects;
        bool screens;
        int pairs;
    } cases[] = {{"no effect pool", false, true, 1},
                 {"no GUI pool", true, false, 1},
                 {"neither", false, false, 2}};
    for (const Case& c : cases) {
        // Each case must count only its own lines, because the fixture's log carries over from one
        // pass to the next.
        ClearLogged();
        engine::SpawnPool* effects = c.effects ? &MakePool("SpawnPool") : nullptr;
        engine::SpawnPool* screens = c.screens ? &MakePool("GuiPool") : nullptr;
        MPool& manager = MakeManager(effects, screens);
        EXPECT_EQ(Managers::Resolve<MPool>(), nullptr) << c.name;
        // Each missing pool is reported on its own, so with neither set both messages appear
        // twice.
        EXPECT_EQ(CountLogged(engine::LogType::Error, "SpawnPool not stated!"), c.pairs) << c.name;
        EXPECT_EQ(CountLogged(engine::LogType::Error, "Initialization failed!"), c.pairs) << c.name;
        // The manager and the pools are destroyed at once, so the next case starts without objects
        // from this one.
        Rt().DestroyImmediate(manager.Owner());
        for (engine::SpawnPool* pool : {effects, screens}) {
            if (pool != nullptr) {
                Rt().DestroyImmediate(pool->Owner());
            }
        }
    }
}

TEST_F(MPoolTest, SpawnsAtTheAskedPoseOnTheEffectPool) {
    engine::SpawnPool& effects = MakePool("SpawnPool");
    MPool& manager = MakeManager(&effects, &MakePool("GuiPool"));
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    // A moved, scaled and turned parent makes local and world poses differ, so mixing them up in
    // either overload would show.
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    const glm::quat local = engine::Transform::FromEulerDegrees({30, 0, 0});

    engine::Transform* own = manager.Spawn(spark.Root().GetTransform());
    EXPECT_EQ(own->Position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(effects.IsSpawned(*own));

    engine::Transform* atLocal =
        manager.Spawn(spark.Root(), parent.GetTransform(), glm::vec3(0.5f, 0, 0), local);
    EXPECT_EQ(atLocal->Parent(), &parent.GetTransform());
    EXPECT_EQ(atLocal->LocalPosition(), glm::vec3(0.5f, 0, 0)) << "exactly, whatever the pose";
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(atLocal->LocalRotation(), local)), 1.0f, 1e-6f);

    engine::Transform* atWorld =
        manager.Spawn(spark.Root(), {4, 5, 6}, local, parent.GetTransform());
    EXPECT_EQ(atWorld->Parent(), &parent.GetTransform());
    EXPECT_NEAR(glm::distance(atWorld->Position(), glm::vec3(4, 5, 6)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(atWorld->Rotation(), local)), 1.0f, 1e-5f);
}

TEST_F(MPoolTest, DespawnMovesUnderThePoolAndTheInstanceIsReused) {
    engine::SpawnPool& effects = MakePool("SpawnPool");
    MPool& manager = MakeManager(&effects, &MakePool("GuiPool"));
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    engine::Transform* spawned =
        manager.Spawn(spark.Root(), {0, 0, 0}, glm::quat(1, 0, 0, 0), parent.GetTransform());

    manager.Despawn(spawned->Owner());
    // Despawning takes the instance away from its parent and deactivates it instead of destroying
    // it, which is why the next spawn can return the same pointer.
    EXPECT_EQ(spawned->Parent(), &effects.GetTransform());
    EXPECT_FALSE(spawned->Owner().ActiveSelf());
    EXPECT_EQ(manager.Spawn(spark.Root()), spawned);

    // A stranger is refused and stays where it is.
    engine::SceneObject& stranger = parent.CreateChild("Stranger");
    manager.Despawn(stranger.GetTransform());
    EXPECT_EQ(stranger.Parent(), &parent);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "did not hand out \"Stranger\""), 1);
}

TEST_F(MPoolTest, TheFacadeGoesThroughTheRegisteredManager) {
    // With no manager registered, Spawn returns null and Despawn does nothing but log; one line
    // from each makes the two counted below.
    engine::Transform* none = Pool::Spawn(spark.Root());
    Pool::Despawn(spark.Root());
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(
        CountLogged(engine::LogType::Error, "[Pool]: Action failed. MPool is not initialized."), 2);

    engine::SpawnPool& effects = MakePool("SpawnPool");
    MakeManager(&effects, &MakePool("GuiPool"));
    // The same facade call now reaches the new manager, with no set-up step on Pool itself.
    engine::Transform* spawned = Pool::Spawn(spark.Root(), {7, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Position(), glm::vec3(7, 0, 0));
    Pool::Despawn(spawned->Owner());
    // The pool no longer counts the instance as spawned, yet the pointer stays valid because the
    // object is kept under the pool.
    EXPECT_FALSE(effects.IsSpawned(*spawned));
    EXPECT_EQ(spawned->Parent(), &effects.GetTransform());
}

}  // namespace
