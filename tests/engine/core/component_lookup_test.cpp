/*
 * Covers how scene objects find components and each other: lookups by class on one object, down
 * through children and up through parents, and the order and shape of the tree those searches
 * follow. The trees are built small enough to trace by hand, and results are compared by address,
 * so finding the wrong instance of the right class fails too. Tags, layers and the hook that tells
 * a component its concrete class are tested here as well.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

// Empty classes whose inheritance is all that matters: Derived is a Base, while Other is related
// to neither.
class Base : public engine::Behaviour {};
class Derived : public Base {};
class Other : public engine::Behaviour {};

using ComponentLookupTest = testing_support::RuntimeFixture;

TEST_F(ComponentLookupTest, IsAAndExactClassLookupsDiffer) {
    engine::SceneObject& object = Rt().CreateObject("A");
    // Added before the plain Base on purpose. The is-a lookup takes the first match in order of
    // adding, so the reverse order would make both lookups return the same component.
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
    // Deep lies a level lower than Second but is found first, because the whole branch under First
    // is searched before Second; a search level by level would give the other one.
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &deepOther);
    // Only First is switched off, yet Deep drops out of the search with it, since an inactive
    // parent makes its whole branch inactive.
    first.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &secondOther);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &deepOther);
    EXPECT_EQ(root.GetComponentsInChildren<Other>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Other>(true).size(), 2u);
}

TEST_F(ComponentLookupTest, TreeWalkVisitsParentsFirstAndHonoursSkipAndStop) {
    // r(a(a1, a2), b(b1), c)
    engine::SceneObject& r = Rt().CreateObject("r");
    engine::SceneObject& a = r.CreateChild("a");
    a.CreateChild("a1");
    a.CreateChild("a2");
    r.CreateChild("b").CreateChild("b1");
    r.CreateChild("c");
    // One walk: the object at which the visitor asks to skip or to stop, the names expected in
    // order of visiting, and what the walk as a whole returns.
    struct Case {
        const char* name;
        const char* skipAt;
        const char* stopAt;
        std::string expected;
        engine::TreeWalk result;
    };
    const Case cases[] = {
        {"whole tree", "", "", "r a a1 a2 b b1 c", engine::TreeWalk::Continue},
        {"skip a branch", "a", "", "r a b b1 c", engine::TreeWalk::Continue},
        {"skip a leaf", "a1", "", "r a a1 a2 b b1 c", engine::TreeWalk::Continue},
        {"stop deep", "", "a2", "r a a1 a2", engine::TreeWalk::Stop},
        {"stop at the last", "", "c", "r a a1 a2 b b1 c", engine::TreeWalk::Stop},
        {"skip the root", "r", "", "r", engine::TreeWalk::Continue},
    };
    for (const Case& c : cases) {
        std::string visited;
        // The const view checks that the walk works on a constant tree; the call at the end of the
        // test uses the mutable one.
        const engine::TreeWalk result =
            std::as_const(r).VisitSubtree([&](const engine::SceneObject& object) {
                // The name is recorded before the decision, so an object that stops the walk or
                // has its children skipped is still in the list: stopping at a2 gives "r a a1 a2".
                visited += (visited.empty() ? "" : " ") + object.Name();
                if (object.Name() == c.stopAt) {
                    return engine::TreeWalk::Stop;
                }
                return object.Name() == c.skipAt ? engine::TreeWalk::SkipChildren
                                                 : engine::TreeWalk::Continue;
            });
        EXPECT_EQ(visited, c.expected) << c.name;
        // A skip stays inside the walk: even when the root is skipped the result is Continue, and
        // only a stop is passed out.
        EXPECT_EQ(result, c.result) << c.name;
    }
    // A visitor that returns nothing walks everything.
    int count = 0;
    // Counts a, a1 and a2, the starting object included, and leaves out its siblings b and c.
    a.VisitSubtree([&](engine::SceneObject&) { ++count; });
    EXPECT_EQ(count, 3);
}

TEST_F(ComponentLookupTest, ParentSearchStartsAtTheObject) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    Other& rootOther = root.AddComponent<Other>();
    engine::SceneObject& leaf = root.CreateChild("Mid").CreateChild("Leaf");
    // Neither Leaf nor Mid has the component yet, so the search climbs two levels. Once Leaf has
    // its own, that one wins.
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
    // The index is the place after the move: C leaves the front of C, A, B and lands between the
    // other two.
    c.SetSiblingIndex(1);
    EXPECT_EQ(root.Children(), (std::vector<engine::SceneObject*>{&a, &c, &b}));
    a.SetAsLastSibling();
    EXPECT_EQ(root.Children(), (std::vector<engine::SceneObject*>{&c, &b, &a}));
    EXPECT_EQ(b.SiblingIndex(), 1);
    // An index past the end is cut to the last place, 2 for three children.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.SiblingIndex(), 2);
}

TEST_F(ComponentLookupTest, ReparentingIntoOwnDescendantIsRefused) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    engine::SceneObject& child = root.CreateChild("Child");
    // Accepting this would close a loop in which each object is the other's ancestor. The call
    // logs one error and leaves the root without a parent.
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
    // A mask has one bit per layer: bit 8 for "player" and bit 0 for "Default", 256 + 1 = 257.
    EXPECT_EQ(Rt().LayerNames().GetMask("player", "Default"), (1u << 8) | 1u);
    // 40 is not accepted as a layer, so the object keeps 8.
    object.SetLayer(40);
    EXPECT_EQ(object.Layer(), 8);
}

}  // namespace

namespace {

// Learns the class it was made as, as framework bases do to inspect their subclasses.
class ClassAware : public engine::Behaviour {
private:
    // The hook is private, so the scene object needs friendship to call it when it makes a
    // component.
    friend class engine::SceneObject;
    // The class comes in as a template argument because the base cannot name its subclass; the
    // caller knows the type being made.
    template <class Concrete>
    void OnMadeAs() {
        OwningRuntime().Log().Log(fmt::format("made as {}", engine::ShortTypeName<Concrete>()));
    }
};

class ConcreteAware final : public ClassAware {};

TEST_F(ComponentLookupTest, ComponentsLearnTheirConcreteClassWhenMadeAndWhenCopied) {
    engine::Template tmpl("T");
    tmpl.Root().AddComponent<ConcreteAware>();
    // Adding to the template's root already counts as making one. The copy made by Instantiate
    // reports again, which brings the running total to 2.
    EXPECT_EQ(CountLogged(engine::LogType::Log, "made as ConcreteAware"), 1);
    Rt().Instantiate(tmpl.Root());
    EXPECT_EQ(CountLogged(engine::LogType::Log, "made as ConcreteAware"), 2);
}

}  // namespace
