/*
 * Follows a Singleton component through creation, adoption from a scene, destruction and shutdown.
 * Instance first looks for an active component in the scene and otherwise makes a persistent
 * object named after the class. Once the instance in use has been destroyed, later calls return
 * null with a warning and create nothing. The tests tell these outcomes apart by counting root
 * objects by name and by counting warnings.
 */
#include "common/singletons/singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace singleton_test {

class Registry : public Vessmark::Common::Singleton<Registry> {
public:
    Registry* seenWhileCreated = nullptr;

protected:
    // Calling Instance from inside creation is the risky case: the new component must already be
    // recorded, or this call would start making another one.
    void OnObjectCreated() override { seenWhileCreated = Instance(); }
};

}  // namespace singleton_test

namespace {

using singleton_test::Registry;

// The text carries the namespace as well as the class, joined by a dot, while the created object
// is named "Registry" alone. Moving or renaming the class changes this string.
constexpr const char* kDestroyedWarning =
    "[Singleton] Instance 'singleton_test.Registry' already destroyed. Returning null.";

class SingletonTest : public testing_support::RuntimeFixture {
protected:
    int CountObjectsNamed(const std::string& name) {
        int count = 0;
        // Both scenes are searched because a created instance lives in the persistent one and an
        // adopted instance stays in the active one. Root objects alone are counted, not children.
        for (engine::Scene* scene : {&Rt().Scenes().Active(), &Rt().Scenes().Persistent()}) {
            for (engine::SceneObject* root : scene->RootObjects()) {
                count += root->Name() == name ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(SingletonTest, CreatesOnePersistentObjectNamedAfterTheClass) {
    Registry* first = Registry::Instance();
    Registry* second = Registry::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Owner().Name(), "Registry");
    EXPECT_EQ(CountObjectsNamed("Registry"), 1);

    Rt().Scenes().Register("Next", [](engine::Scene&) {});
    // Loading another scene replaces the active one, so surviving it shows that the object is
    // persistent.
    Rt().Scenes().Load("Next");
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_TRUE(first->IsAlive());
}

TEST_F(SingletonTest, AReadFromTheInstancesOwnCreatedCallbackGetsThatInstance) {
    Registry* instance = Registry::Instance();
    EXPECT_EQ(instance->seenWhileCreated, instance);
    EXPECT_EQ(CountObjectsNamed("Registry"), 1);
}

TEST_F(SingletonTest, AdoptsAnInstanceInTheSceneWithoutKeepingIt) {
    Registry* placed = nullptr;
    Rt().Scenes().Register("WithRegistry", [&](engine::Scene& scene) {
        placed = &scene.CreateObject("Placed").AddComponent<Registry>();
    });
    Rt().Scenes().Register("Empty", [](engine::Scene&) {});
    Rt().Scenes().Load("WithRegistry");

    EXPECT_EQ(Registry::Instance(), placed);
    // The adopted object keeps its name "Placed" and its scene, so no object called "Registry"
    // appears.
    EXPECT_EQ(CountObjectsNamed("Registry"), 0);
    EXPECT_EQ(placed->Owner().OwningScene(), &Rt().Scenes().Active());

    Rt().Scenes().Load("Empty");
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance(), nullptr);
    // Each call after the loss warns again, so two reads give two warnings and still create no
    // replacement.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, kDestroyedWarning), 2);
    EXPECT_EQ(CountObjectsNamed("Registry"), 0);
}

TEST_F(SingletonTest, AnInactiveInstanceIsNotFound) {
    engine::SceneObject& hidden = Rt().CreateObject("Hidden");
    hidden.SetActive(false);
    Registry& inactive = hidden.AddComponent<Registry>();
    Registry* instance = Registry::Instance();
    // The search skips the component on the inactive object, so a second one is created although
    // the first exists.
    EXPECT_NE(instance, &inactive);
    EXPECT_EQ(CountObjectsNamed("Registry"), 1);
}

TEST_F(SingletonTest, DestroyingTheInstanceInUseEndsItForGood) {
    Registry* instance = Registry::Instance();
    Rt().Destroy(instance->Owner());
    // The step lets the requested destruction take effect before the instance is read again.
    Step();
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, kDestroyedWarning), 1);
    EXPECT_EQ(CountObjectsNamed("Registry"), 0);
}

TEST_F(SingletonTest, DestroyingAnExtraInstanceLeavesTheOneInUse) {
    Registry* instance = Registry::Instance();
    engine::SceneObject& extra = Rt().CreateObject("Extra");
    extra.AddComponent<Registry>();
    Rt().Destroy(extra);
    Step();
    // Destruction ends the singleton only when the destroyed component is the recorded one; losing
    // a duplicate must not clear it.
    EXPECT_EQ(Registry::Instance(), instance);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, kDestroyedWarning), 0);
}

TEST_F(SingletonTest, QuittingEndsIt) {
    Registry::Instance();
    Rt().Shutdown();
    // Shutdown counts as destruction: a late read gets null and a warning, not a new object in a
    // closing runtime.
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, kDestroyedWarning), 1);
}

}  // namespace
