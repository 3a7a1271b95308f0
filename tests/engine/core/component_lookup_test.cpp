#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

class Base : public engine::Behaviour {};
class Derived : public Base {};
class Other : public engine::Behaviour {};

using ComponentLookupTest = testing_support::RuntimeFixture;

TEST_F(ComponentLookupTest, IsAAndExactClassLookupsDiffer) {
    engine::SceneObject& object = Rt().CreateObject("A");
    Derived& derived = object.AddComponent<Derived>();
    Base& base = object.AddComponent<Base>();
    EXPECT_EQ(object.GetComponent<Base>(), &derived) << "is-a finds the first subclass";
    EXPECT_EQ(object.GetExactComponent<Base>(), &base) << "exact skips the subclass";
    EXPECT_EQ(object.GetExactComponent<Derived>(), &derived);
    EXPECT_EQ(object.GetComponents<Base>().size(), 2u);
    EXPECT_EQ(object.GetComponent<Other>(), nullptr);
}

TEST_F(ComponentLookupTest, ChildrenSearchIsDepthFirstAndSkipsInactiveUnlessAsked) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    engine::SceneObject& first = root.CreateChild("First");
    engine::SceneObject& deep = first.CreateChild("Deep");
    engine::SceneObject& second = root.CreateChild("Second");
    Other& deepOther = deep.AddComponent<Other>();
    Other& secondOther = second.AddComponent<Other>();
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &deepOther);
    first.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &secondOther);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &deepOther);
    EXPECT_EQ(root.GetComponentsInChildren<Other>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Other>(true).size(), 2u);
}

TEST_F(ComponentLookupTest, ParentSearchStartsAtTheObject) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    Other& rootOther = root.AddComponent<Other>();
    engine::SceneObject& leaf = root.CreateChild("Mid").CreateChild("Leaf");
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &rootOther);
    Other& leafOther = leaf.AddComponent<Other>();
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &leafOther);
}

TEST_F(ComponentLookupTest, SiblingOrderCanBeChanged) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    engine::SceneObject& a = root.CreateChild("A");
    engine::SceneObject& b = root.CreateChild("B");
    engine::SceneObject& c = root.CreateChild("C");
    c.SetAsFirstSibling();
    EXPECT_EQ(root.Children(), (std::vector<engine::SceneObject*>{&c, &a, &b}));
    c.SetSiblingIndex(1);
    EXPECT_EQ(root.Children(), (std::vector<engine::SceneObject*>{&a, &c, &b}));
    a.SetAsLastSibling();
    EXPECT_EQ(root.Children(), (std::vector<engine::SceneObject*>{&c, &b, &a}));
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.SiblingIndex(), 2);
}

TEST_F(ComponentLookupTest, ReparentingIntoOwnDescendantIsRefused) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    engine::SceneObject& child = root.CreateChild("Child");
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "descendant"), 1);
}

TEST_F(ComponentLookupTest, TagsAndLayers) {
    engine::SceneObject& object = Rt().CreateObject("A");
    EXPECT_TRUE(object.CompareTag("Untagged"));
    Rt().LayerNames().SetName(8, "player");
    object.SetLayer(Rt().LayerNames().NameToLayer("player"));
    EXPECT_EQ(object.Layer(), 8);
    EXPECT_EQ(Rt().LayerNames().LayerToName(8), "player");
    EXPECT_EQ(Rt().LayerNames().NameToLayer("nothing"), -1);
    EXPECT_EQ(Rt().LayerNames().GetMask("player", "Default"), (1u << 8) | 1u);
    object.SetLayer(40);
    EXPECT_EQ(object.Layer(), 8);
}

}  // namespace

namespace {

// Learns the class it was made as, as framework bases do to inspect their subclasses.
class ClassAware : public engine::Behaviour {
private:
    friend class engine::SceneObject;
    template <class Concrete>
    void OnMadeAs() {
        OwningRuntime().Log().Log(fmt::format("made as {}", engine::ShortTypeName<Concrete>()));
    }
};

class ConcreteAware final : public ClassAware {};

TEST_F(ComponentLookupTest, ComponentsLearnTheirConcreteClassWhenMadeAndWhenCopied) {
    engine::Template tmpl("T");
    tmpl.Root().AddComponent<ConcreteAware>();
    EXPECT_EQ(CountLogged(engine::LogType::Log, "made as ConcreteAware"), 1);
    Rt().Instantiate(tmpl.Root());
    EXPECT_EQ(CountLogged(engine::LogType::Log, "made as ConcreteAware"), 2);
}

}  // namespace
