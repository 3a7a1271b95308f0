/*
 * Drives engine::SpawnPool and engine::PoolRegistry inside a live runtime and checks which
 * instances a pool makes, reuses, takes back or refuses. The tests share a template whose root
 * carries an Effect, and the pool's instances write their lifecycle callbacks into the fixture's
 * journal, so a test can tell a reused instance from a new one by whether "created" appears. Tests
 * clear the journal just before the step they measure. Refusals are checked twice: by the pool's
 * counts and by a fragment of the logged error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;

// Records its object's lifecycle into a shared journal.
class Effect : public engine::Behaviour {
public:
    Effect() = default;
    // Memberwise copying carries the journal pointer along, so a copied component notes into the
    // same vector as the one it was copied from.
    Effect(const Effect& other) = default;
    Effect& operator=(const Effect&) = default;

    // Not owned. It is still null while AddComponent runs, so a callback fired at that point is
    // dropped by Note.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnObjectCreated() override { Note("created"); }
    void OnObjectEnabled() override { Note("enabled"); }
    void OnObjectDisabled() override { Note("disabled"); }

private:
    void Note(const char* what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

class SpawnPoolTest : public testing_support::RuntimeFixture {
protected:
    // The template is named "Spark" whatever the path, which is why lookups below use "Spark" and
    // instances are called "Spark(Clone)".
    engine::Template& MakeTemplate(const char* path) {
        Rt().Assets().Register(path, std::make_unique<engine::Template>("Spark"));
        return *Rt().Assets().Load<engine::Template>(path);
    }

    // The Runtime owns the template, so it goes before the Runtime does.
    SpawnPoolTest() : spark(MakeTemplate("Effects/Spark")) {
        spark.Root().AddComponent<Effect>().journal = &journal;
        // A pose away from the origin lets a test tell the template's own pose from a default one.
        spark.Root().GetTransform().SetPosition({1, 2, 3});
    }

    // The object is inactive while the pool is added and given its template, so the pool starts
    // with the template already registered and preloads on SetActive(true). With a preload of 0 it
    // starts empty.
    engine::SpawnPool& MakePool(const char* name, int preload = 0) {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.SetActive(false);
        auto& pool = object.AddComponent<engine::SpawnPool>();
        pool.AddTemplate(spark.Root(), preload);
        object.SetActive(true);
        return pool;
    }

    engine::Template& spark;
    std::vector<std::string> journal;
};

TEST_F(SpawnPoolTest, PreloadedInstancesAreEnabledOnceThenKeptInactive) {
    engine::SpawnPool& pool = MakePool("SpawnPool", 2);
    // Each preloaded instance runs through all three callbacks before the next one is made, hence
    // two groups of three rather than pairs.
    EXPECT_THAT(journal,
                ElementsAre("created", "enabled", "disabled", "created", "enabled", "disabled"));
    EXPECT_EQ(pool.DespawnedCount(spark.Root()), 2);
    EXPECT_EQ(pool.Owner().ChildCount(), 2u);
    EXPECT_FALSE(pool.Owner().Child(0).ActiveSelf());

    journal.clear();
    engine::Transform* first = pool.Spawn(spark.Root());
    engine::Transform* second = pool.Spawn(spark.Root());
    engine::Transform* third = pool.Spawn(spark.Root());
    // Two spawns merely enable the kept instances; the third finds none left, so it adds "created"
    // and "enabled". That also takes the child count from 2 to 3.
    EXPECT_THAT(journal, ElementsAre("enabled", "enabled", "created", "enabled"))
        << "the two kept instances are reused before a third is made";
    EXPECT_EQ(pool.Owner().ChildCount(), 3u);
    EXPECT_TRUE(pool.IsSpawned(*first) && pool.IsSpawned(*second) && pool.IsSpawned(*third));
    EXPECT_EQ(pool.SpawnedCount(spark.Root()), 3);
    EXPECT_EQ(first->Position(), glm::vec3(1, 2, 3)) << "at the template's own pose";
}

TEST_F(SpawnPoolTest, TheRegistryFindsPoolsByNameAndForgetsDestroyedOnes) {
    engine::SpawnPool& effects = MakePool("SpawnPool");
    engine::SpawnPool& screens = MakePool("GuiPool");
    auto& registry = Rt().Service<engine::PoolRegistry>();
    EXPECT_EQ(registry.Find("SpawnPool"), &effects);
    EXPECT_EQ(registry.Find("GuiPool"), &screens);
    EXPECT_EQ(registry.Find("Other"), nullptr);

    engine::SpawnPool& duplicate = MakePool("SpawnPool");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "A spawn pool named \"SpawnPool\" exists"), 1);
    // Removal from the registry has to compare the pool and not just its name, or destroying the
    // duplicate would unregister the first pool.
    Rt().DestroyImmediate(duplicate.Owner());
    EXPECT_EQ(registry.Find("SpawnPool"), &effects) << "the refused duplicate removes nothing";

    Rt().DestroyImmediate(effects.Owner());
    EXPECT_EQ(registry.Find("SpawnPool"), nullptr);
}

TEST_F(SpawnPoolTest, DespawnDeactivatesKeepsTheParentAndTheInstanceIsReused) {
    engine::SpawnPool& pool = MakePool("SpawnPool");
    engine::SceneObject& holder = Rt().CreateObject("Holder");
    // The holder stands off the origin, so a spawn position wrongly offset by its parent would
    // read x = 15 instead of 5.
    holder.GetTransform().SetPosition({10, 0, 0});
    const glm::quat turned = engine::Transform::FromEulerDegrees({0, 90, 0});

    engine::Transform* spawned =
        pool.Spawn(spark.Root(), {5, 5, 5}, turned, &holder.GetTransform());
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Parent(), &holder.GetTransform());
    EXPECT_NEAR(spawned->Position().x, 5.0f, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are equal; the tolerance absorbs
    // rounding.
    EXPECT_NEAR(glm::dot(spawned->Rotation(), turned), 1.0f, 1e-5f);

    journal.clear();
    pool.Despawn(*spawned);
    EXPECT_FALSE(spawned->Owner().ActiveSelf());
    EXPECT_EQ(spawned->Parent(), &holder.GetTransform()) << "despawning does not re-parent";
    EXPECT_FALSE(pool.IsSpawned(*spawned));
    EXPECT_EQ(pool.DespawnedCount(spark.Root()), 1);

    // glm::quat takes w first, so this is the identity rotation.
    engine::Transform* again = pool.Spawn(spark.Root(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, spawned) << "the kept instance comes back";
    EXPECT_EQ(again->Parent(), &pool.GetTransform()) << "no parent given: under the pool";
    EXPECT_EQ(again->Position(), glm::vec3(0));
    // The journal covers both the despawn and the second spawn; a missing "created" confirms that
    // no new instance was made.
    EXPECT_THAT(journal, ElementsAre("disabled", "enabled"));
}

TEST_F(SpawnPoolTest, DestroyedInstancesAreSkippedNeverHandedOut) {
    engine::SpawnPool& pool = MakePool("SpawnPool", 2);
    // A kept instance destroyed with a parent it was left under, and one destroyed directly.
    engine::Transform* a = pool.Spawn(spark.Root());
    engine::SceneObject& holder = Rt().CreateObject("Holder");
    // Despawn leaves the parent alone, so the kept instance stays under the holder and is
    // destroyed with it.
    a->Owner().SetParent(&holder);
    pool.Despawn(*a);
    Rt().DestroyImmediate(holder);
    // The first instance has moved to the holder, so child 0 is the other preloaded one, which was
    // never handed out.
    Rt().DestroyImmediate(pool.Owner().Child(0));
    EXPECT_EQ(pool.DespawnedCount(spark.Root()), 0);

    engine::Transform* fresh = pool.Spawn(spark.Root());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Owner().IsAlive());
    EXPECT_EQ(fresh->Owner().Name(), "Spark(Clone)");

    Rt().Destroy(fresh->Owner());
    // Destroy is given a step to take effect before the count is read, unlike DestroyImmediate
    // above.
    Step();
    EXPECT_EQ(pool.SpawnedCount(spark.Root()), 0) << "an instance destroyed while out is dropped";
}

TEST_F(SpawnPoolTest, ForeignOrRepeatedDespawnsAndDeadTemplatesAreRefused) {
    engine::SpawnPool& pool = MakePool("SpawnPool");
    engine::SceneObject& stranger = Rt().CreateObject("Stranger");
    pool.Despawn(stranger.GetTransform());
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "did not hand out \"Stranger\""), 1);

    engine::Transform* spawned = pool.Spawn(spark.Root());
    pool.Despawn(*spawned);
    // The instance is no longer handed out, so this call gets the same refusal as a stranger.
    pool.Despawn(*spawned);
    EXPECT_EQ(pool.DespawnedCount(spark.Root()), 1) << "a second despawn does not keep it twice";
    EXPECT_EQ(CountLogged(engine::LogType::Error, "did not hand out \"Spark(Clone)\""), 1);

    // A template destroyed before the pool is created is not preloaded.
    engine::SceneObject& holder = Rt().CreateObject("Later");
    // Keeps the pool from starting until SetActive(true) below, so that one of its registered
    // templates can be destroyed first.
    holder.SetActive(false);
    auto& later = holder.AddComponent<engine::SpawnPool>();
    engine::SceneObject& doomed = Rt().CreateObject("Doomed");
    later.AddTemplate(doomed, 2);
    later.AddTemplate(spark.Root(), 1);
    Rt().DestroyImmediate(doomed);
    holder.SetActive(true);
    EXPECT_EQ(holder.ChildCount(), 1u) << "only the live template's instance";
}

TEST_F(SpawnPoolTest, ATemplateAddedLaterIsPreloadedAtOnceAndSpawnsFromCallbacksAreSafe) {
    engine::SpawnPool& pool = MakePool("SpawnPool");
    engine::Template burst("Burst");
    pool.AddTemplate(burst.Root(), 3);
    EXPECT_EQ(pool.DespawnedCount(burst.Root()), 3);
    // Preload counts are not added up: 3 are already kept, so asking for 1 makes none.
    pool.AddTemplate(burst.Root(), 1);
    EXPECT_EQ(pool.DespawnedCount(burst.Root()), 3) << "the larger count holds";
    pool.Spawn(burst.Root());
    pool.Spawn(burst.Root());
    // Two are out and one is kept, so reaching 4 takes one more instance.
    pool.AddTemplate(burst.Root(), 4);
    EXPECT_EQ(pool.SpawnedCount(burst.Root()) + pool.DespawnedCount(burst.Root()), 4)
        << "instances handed out count towards the preload";

    // An instance that spawns another from its enabled callback.
    struct Chain : engine::Behaviour {
        engine::SpawnPool* pool = nullptr;
        const engine::SceneObject* next = nullptr;

    protected:
        void OnObjectEnabled() override {
            if (next != nullptr) {
                pool->Spawn(*next);
            }
        }
    };
    // The template is an inactive scene object this time.
    engine::SceneObject& live = Rt().CreateObject("Live");
    // The template stays inactive, so the Spark counted below comes from the instance's callback
    // and not from the template's own.
    live.SetActive(false);
    auto& liveChain = live.AddComponent<Chain>();
    liveChain.pool = &pool;
    liveChain.next = &spark.Root();
    // Preloading enables an instance once, which would already spawn a Spark here. With 0, the
    // nested Spawn runs while the outer one is still in progress.
    pool.AddTemplate(live, 0);
    engine::Transform* spawned = pool.Spawn(live);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(pool.SpawnedCount(spark.Root()), 1);
    EXPECT_EQ(pool.SpawnedCount(live), 1);
}

TEST_F(SpawnPoolTest, TemplatesAreFoundByTheirRootsNameWhileTheyExist) {
    engine::SpawnPool& pool = MakePool("GuiPool");
    EXPECT_EQ(pool.FindTemplate("Spark"), &spark.Root());
    EXPECT_EQ(pool.FindTemplate("Flash"), nullptr);
    EXPECT_EQ(pool.FindTemplate(""), nullptr);
}

}  // namespace

namespace {

TEST_F(SpawnPoolTest, ASpawnThePoolCannotServeIsNullWithAnErrorLine) {
    engine::SpawnPool& pool = MakePool("SpawnPool", 1);
    // The requested parent is the template's own root. The refusal must come before a kept
    // instance is taken, so the counts stay at 0 out and 1 kept.
    EXPECT_EQ(pool.Spawn(spark.Root(), {}, glm::quat(1, 0, 0, 0), &spark.Root().GetTransform()),
              nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "part of a template"), 1);
    EXPECT_EQ(pool.SpawnedCount(spark.Root()), 0);
    EXPECT_EQ(pool.DespawnedCount(spark.Root()), 1) << "the kept instance stays kept";

    engine::SceneObject& idle = Rt().CreateObject("Never active");
    idle.SetActive(false);
    auto& sleeping = idle.AddComponent<engine::SpawnPool>();
    // This pool was never given the template either, so the logged text is what shows that not
    // running is the reason.
    EXPECT_EQ(sleeping.Spawn(spark.Root()), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "not running"), 1);
}

}  // namespace
