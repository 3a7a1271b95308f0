/*
 * Checks copying of object trees from templates and loading of assets by path. A template holds a
 * tree that gets no callbacks; Instantiate copies it into the running scene, where the copy
 * behaves like a newly made object. The helper components cover references inside and outside the
 * tree and a member that can't be copied.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

class Linker : public engine::Behaviour {
public:
    int value = 0;
    // The three refs cover the cases a copy has to tell apart: target and peer are pointed at an
    // object and a component within the tree, outside at an object beyond it.
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Linker> peer;
    engine::Ref<engine::SceneObject> outside;
    int createdCount = 0;

protected:
    void OnObjectCreated() override { ++createdCount; }
};

class Data : public engine::Asset {
public:
    int number = 7;
};

class Uncopyable : public engine::Behaviour {
public:
    // A unique_ptr member removes the implicit copy constructor, which makes the whole component
    // impossible to copy.
    std::unique_ptr<int> owned;
};

using TemplateTest = testing_support::RuntimeFixture;

TEST_F(TemplateTest, InstantiateDeepCopiesAndRebindsInnerRefs) {
    engine::SceneObject& outsider = Rt().CreateObject("Outsider");
    engine::Template tmpl("Unit");
    engine::SceneObject& root = tmpl.Root();
    root.GetTransform().SetLocalPosition({1, 2, 3});
    engine::SceneObject& weapon = root.CreateChild("Weapon");
    weapon.SetTag("Weapon");
    Linker& rootLinker = root.AddComponent<Linker>();
    Linker& weaponLinker = weapon.AddComponent<Linker>();
    rootLinker.value = 5;
    rootLinker.target = weapon;
    rootLinker.peer = weaponLinker;
    rootLinker.outside = outsider;
    EXPECT_EQ(rootLinker.createdCount, 0) << "templates see no callbacks";

    engine::SceneObject& copy = Rt().Instantiate(root);
    // The suffix goes on the root of the copy alone; the child keeps its plain name.
    EXPECT_EQ(copy.Name(), "Unit(Clone)");
    EXPECT_EQ(copy.Child(0).Name(), "Weapon");
    EXPECT_EQ(copy.Child(0).Tag(), "Weapon");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    auto* copyLinker = copy.GetComponent<Linker>();
    ASSERT_NE(copyLinker, nullptr);
    EXPECT_EQ(copyLinker->value, 5);
    // The original's count is 0, so 1 shows that created ran once on the copy.
    EXPECT_EQ(copyLinker->createdCount, 1);
    EXPECT_EQ(copyLinker->target.Get(), &copy.Child(0));
    EXPECT_EQ(copyLinker->peer.Get(), copy.Child(0).GetComponent<Linker>());
    EXPECT_EQ(copyLinker->outside.Get(), &outsider) << "refs out of the tree stay";
    EXPECT_EQ(rootLinker.target.Get(), &weapon) << "the original is untouched";
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(TemplateTest, InstantiateUnderAParentOrAtAPose) {
    engine::Template tmpl("Item");
    tmpl.Root().GetTransform().SetLocalPosition({1, 0, 0});
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});

    engine::SceneObject& local = Rt().Instantiate(tmpl.Root(), &parent);
    EXPECT_EQ(local.Parent(), &parent);
    // Without a pose the template's position counts as local to the parent: 10 + 1 = 11.
    EXPECT_EQ(local.GetTransform().Position(), glm::vec3(11, 0, 0));

    engine::SceneObject& posed =
        Rt().Instantiate(tmpl.Root(), {0, 5, 0}, glm::quat(1, 0, 0, 0), &parent);
    // A given pose is in world space and replaces the template's own position. Under a parent at x
    // = 10, world x = 0 becomes local x = -10.
    EXPECT_EQ(posed.GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(posed.GetTransform().LocalPosition(), glm::vec3(-10, 5, 0));
}

TEST_F(TemplateTest, InactiveTemplateRootGivesAnInactiveCopy) {
    engine::Template tmpl("Hidden");
    tmpl.Root().SetActive(false);
    Linker& original = tmpl.Root().AddComponent<Linker>();
    (void)original;
    engine::SceneObject& copy = Rt().Instantiate(tmpl.Root());
    EXPECT_FALSE(copy.ActiveSelf());
    // The copy stays inactive like its template, so created has not run on it.
    EXPECT_EQ(copy.GetComponent<Linker>()->createdCount, 0);
}

TEST_F(TemplateTest, ComponentThatCannotBeCopiedIsAClearError) {
    engine::Template tmpl("Broken");
    tmpl.Root().AddComponent<Uncopyable>();
    EXPECT_THROW(
        {
            try {
                Rt().Instantiate(tmpl.Root());
            } catch (const std::logic_error& error) {
                // The message is checked inside and the exception thrown again, since EXPECT_THROW
                // checks the type but not the text.
                EXPECT_NE(std::string(error.what()).find("Uncopyable"), std::string::npos);
                throw;
            }
        },
        std::logic_error);
    EXPECT_EQ(Rt().Scenes().Active().RootCount(), 0u) << "nothing half-made is left behind";
}

TEST_F(TemplateTest, ResourcesLoadByPathWithTypeChecks) {
    auto tmpl = std::make_unique<engine::Template>("Level 1");
    // The raw pointer is taken before ownership moves to the asset store, so the test can check
    // that Load returns this very object.
    engine::Template* level = tmpl.get();
    Rt().Assets().Register("Levels/Level 1", std::move(tmpl));
    int made = 0;
    Rt().Assets().RegisterFactory("Configs/Data", [&made] {
        ++made;
        return std::make_unique<Data>();
    });

    EXPECT_EQ(Rt().Assets().Load<engine::Template>("Levels/Level 1"), level);
    EXPECT_EQ(Rt().Assets().Load<Data>("Configs/Data")->number, 7);
    // The result is ignored; this second load is there to show that the factory's asset is reused.
    Rt().Assets().Load<Data>("Configs/Data");
    EXPECT_EQ(made, 1) << "a factory runs once";

    // A wrong type gives null and one logged error instead of an exception, and so does an unknown
    // path below.
    EXPECT_EQ(Rt().Assets().Load<Data>("Levels/Level 1"), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "is a Template, not a Data"), 1);
    EXPECT_EQ(Rt().Assets().Load<engine::Template>("Levels/Level 9"), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "\"Levels/Level 9\" was not found"), 1);
}

}  // namespace
