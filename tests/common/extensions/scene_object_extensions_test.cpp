/*
 * Exercises the helpers that walk, search, empty and fill a scene hierarchy. Most tests start from
 * a parent with the children A, B and C and change it through the helpers, then read back names,
 * marker values or local poses. Two kinds of removal matter: a child leaves its parent at once,
 * but the object itself lives until the frame is stepped. Searches differ in whether they include
 * the start object, deeper levels and inactive objects, so the markers carry distinct values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/extensions/scene_object_extensions.h"
#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;
using Vessmark::Common::Extensions::SceneObjectExtensions;

// Its value tells which object a search result came from, or whether a copy carried its data
// along.
struct Marker : engine::Behaviour {
    int value = 0;
};

class SceneObjectExtensionsTest : public testing_support::RuntimeFixture {
protected:
    SceneObjectExtensionsTest() : parent(Rt().CreateObject("Parent")) {
        for (const char* name : {"A", "B", "C"}) {
            parent.CreateChild(name);
        }
    }

    // Names in sibling order, for checking what is left after a removal.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (engine::SceneObject* child : parent.Children()) {
            names.push_back(child->Name());
        }
        return names;
    }

    engine::SceneObject& parent;
};

TEST_F(SceneObjectExtensionsTest, ChildrenAreVisitedLastFirstSoRemovalSkipsNone) {
    std::vector<std::string> seen;
    // The filter turns down B, leaving C and then A, as the walk goes from the last index to the
    // first.
    SceneObjectExtensions::GetChildren(
        &parent.GetTransform(), [](engine::SceneObject& c) { return c.Name() != "B"; },
        [&](engine::SceneObject& c) { seen.push_back(c.Name()); });
    EXPECT_THAT(seen, ElementsAre("C", "A"));
    // A null parent means no visits, and a null filter, as used below, accepts any child.
    SceneObjectExtensions::GetChildren(nullptr, nullptr, [&](engine::SceneObject&) { FAIL(); });

    // An action that moves away an earlier sibling and destroys another.
    seen.clear();
    SceneObjectExtensions::GetChildren(&parent.GetTransform(), nullptr,
                                       [&](engine::SceneObject& c) {
                                           seen.push_back(c.Name());
                                           if (c.Name() == "C") {
                                               // Destroying index 1 first keeps A at index 0 for
                                               // the next line. The walk started with three
                                               // children and now has one, so it must check again
                                               // before touching an index it has not reached yet.
                                               Rt().DestroyImmediate(parent.Child(1));
                                               parent.Child(0).SetParent(nullptr);
                                           }
                                       });
    EXPECT_THAT(seen, ElementsAre("C")) << "B is gone and A left before their turn";
}

TEST_F(SceneObjectExtensionsTest, RemoveAllChildrenDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
    // The Ref does not keep the object alive; it turns false once the object is destroyed, which
    // lets the test tell detaching from destroying.
    engine::Ref<engine::SceneObject> b = &parent.Child(1);
    SceneObjectExtensions::RemoveAllChildren(
        &parent.GetTransform(), [](engine::SceneObject& c) { return c.Name() == "B"; });
    EXPECT_THAT(ChildNames(), ElementsAre("A", "C"));
    EXPECT_TRUE(b) << "still there until the frame ends";
    Step();
    EXPECT_FALSE(b);

    // Without a filter all children go, and the count is 0 before another frame is stepped. A null
    // parent is accepted and does nothing.
    SceneObjectExtensions::RemoveAllChildren(&parent.GetTransform());
    SceneObjectExtensions::RemoveAllChildren(nullptr);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(SceneObjectExtensionsTest, TypedChildrenAndHierarchySearches) {
    parent.Child(0).AddComponent<Marker>().value = 1;
    parent.Child(2).AddComponent<Marker>().value = 3;
    // Deep sits one level down and is inactive, so its value 10 shows which searches go deeper and
    // which take in inactive objects.
    engine::SceneObject& deep = parent.Child(0).CreateChild("Deep");
    deep.AddComponent<Marker>().value = 10;
    deep.SetActive(false);
    parent.AddComponent<Marker>().value = 0;

    std::vector<int> seen;
    // B has no Marker and is passed over; the parent's own 0 and the nested 10 are left out.
    SceneObjectExtensions::GetChildren<Marker>(parent.GetTransform(), nullptr,
                                               [&](Marker& m) { seen.push_back(m.value); });
    EXPECT_THAT(seen, ElementsAre(3, 1)) << "direct children only, last first";

    std::vector<int> all;
    for (Marker* m : SceneObjectExtensions::GetComponentsInChildHierarchy<Marker>(&parent)) {
        all.push_back(m->value);
    }
    EXPECT_THAT(all, ElementsAre(0, 1, 10, 3)) << "own first, then depth first, inactive too";
    EXPECT_TRUE(SceneObjectExtensions::GetComponentsInChildHierarchy<Marker>(nullptr).empty());

    // The start object counts as well: A's own marker is found first. The flag decides whether
    // inactive objects are searched.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Marker>(parent.Child(0), false)->value,
              1);
    engine::SceneObject& hidden = Rt().CreateObject("Hidden");
    // The sole marker is on an inactive child, so the result depends entirely on the flag.
    hidden.CreateChild("Inner").AddComponent<Marker>().value = 7;
    hidden.Child(0).SetActive(false);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Marker>(hidden, false), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Marker>(hidden, true)->value, 7);

    Marker& ensured = SceneObjectExtensions::EnsureComponent<Marker>(parent);
    EXPECT_EQ(ensured.value, 0) << "the existing one";
    // The marker on Inner does not satisfy the request, since just the object's own components
    // count.
    Marker& added = SceneObjectExtensions::EnsureComponent<Marker>(hidden);
    EXPECT_EQ(&added, hidden.GetComponent<Marker>()) << "a new one on the object itself";
    EXPECT_FALSE(SceneObjectExtensions::GetActive(deep));
    EXPECT_EQ(SceneObjectExtensions::FixLocalShaders(5), 5);
}

TEST_F(SceneObjectExtensionsTest, FullHierarchyNames) {
    engine::SceneObject& c = parent.Child(1).CreateChild("Leaf");
    // The path runs from the root down with the separator between names, so a root yields its bare
    // name. Null yields no value instead of an empty string.
    EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(&c.GetTransform(), "/"), "Parent/B/Leaf");
    EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(&parent.GetTransform(), "/"), "Parent");
    EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(nullptr, "/"), std::nullopt);
}

TEST_F(SceneObjectExtensionsTest, CreateInParentGivesAnIdentityLocalPoseWhateverThePoses) {
    engine::Template item("Item");
    // Template and parent both get poses far from identity, and the template is inactive. A copy
    // that kept any of this, or its world pose, would fail the checks below.
    item.Root().SetActive(false);
    item.Root().AddComponent<Marker>().value = 4;
    item.Root().GetTransform().SetPosition({3, 4, 5});
    item.Root().GetTransform().SetLocalScale(glm::vec3(3));
    item.Root().GetTransform().SetLocalEulerAngles({10, 20, 30});
    parent.GetTransform().SetPosition({1, 1, 1});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});

    Marker* marker = SceneObjectExtensions::CreateInParent<Marker>(item.Root(), parent);
    ASSERT_NE(marker, nullptr);
    engine::Transform& copy = marker->GetTransform();
    EXPECT_TRUE(copy.Owner().ActiveInHierarchy());
    EXPECT_EQ(copy.Parent(), &parent.GetTransform());
    EXPECT_EQ(copy.LocalPosition(), glm::vec3(0));
    EXPECT_EQ(copy.LocalScale(), glm::vec3(1));
    // The quaternion constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(copy.LocalRotation(), glm::quat(1, 0, 0, 0));
    // The template has a plain transform, so asking for a rectangle on the copy gives null.
    EXPECT_EQ(SceneObjectExtensions::CreateInParent<engine::ui::RectTransform>(item.Root(), parent),
              nullptr);
}

TEST_F(SceneObjectExtensionsTest, CreateInParentCopiesRectangleOffsetsWhenAsked) {
    engine::Template panel("Panel");
    auto& rect = panel.Root().ReplaceTransform<engine::ui::RectTransform>();
    // Anchors spread over the whole parent make the offsets distances from its corners, so both
    // have to be carried over to keep the margins.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    engine::SceneObject& canvas = Rt().CreateObject("Canvas");
    canvas.ReplaceTransform<engine::ui::RectTransform>();

    engine::SceneObject& copy =
        SceneObjectExtensions::CreateInParent(panel.Root(), canvas.GetTransform(), true);
    auto* copied = SceneObjectExtensions::RectTransform(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(copied->OffsetMax(), glm::vec2(-30, -40));
    EXPECT_EQ(copy.Parent(), &canvas);
    // A plain transform is reported as null instead of being converted.
    EXPECT_EQ(SceneObjectExtensions::RectTransform(parent), nullptr);
}

TEST_F(SceneObjectExtensionsTest, CreateEmptyChildResetsPositionAndScaleButNotRotation) {
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    // The child keeps the identity world rotation, so its local one must cancel the parent's 90
    // degrees. Had the local rotation been reset, the dot product below would be cos 45°, about
    // 0.71. The absolute value is needed because q and -q are the same rotation.
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    engine::SceneObject& child = SceneObjectExtensions::CreateEmptyChild(parent, "Empty");
    EXPECT_EQ(child.Name(), "Empty");
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(child.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(child.GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_NEAR(std::abs(glm::dot(child.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f,
                1e-5f)
        << "the world rotation it was made with stays";
}

}  // namespace
