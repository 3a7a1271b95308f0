// The cached world pose against a pose worked out from the local ones: every case changes
// something on an ancestor (or the tree itself) after the descendant's cache was filled, then
// reads every world quantity on the descendant.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

// A transform subclass, as a UI element installs one.
class SubclassedTransform : public engine::Transform {};

// root -> mid -> leaf, and a second root `other` with a child `bystander` that no case moves
// unless it says so.
struct Tree {
    engine::SceneObject& root;
    engine::SceneObject& mid;
    engine::SceneObject& leaf;
    engine::SceneObject& other;
    engine::SceneObject& bystander;
};

struct ChangeCase {
    // More than a label: a name containing "other" switches off the bystander version check, so
    // the wording of a new case decides what is checked.
    std::string name;
    std::function<void(Tree&)> change;
    // Whether the leaf's world pose changes; if not, its version must stay.
    bool leafMoves = true;
};

// The world matrix composed from the local poses, with no cache involved.
glm::mat4 ComposedWorld(const engine::Transform& transform) {
    glm::mat4 world(1.0f);
    for (const engine::Transform* t = &transform; t != nullptr; t = t->Parent()) {
        // A matrix product acts on a point from right to left: scale first, then rotation, then
        // translation.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->LocalPosition()) *
                                glm::mat4_cast(t->LocalRotation()) *
                                glm::scale(glm::mat4(1.0f), t->LocalScale());
        // The walk climbs from the transform to its root, so each parent multiplies on the left;
        // for the leaf this gives root * mid * leaf. Swapping the operands would apply the poses
        // in the wrong order.
        world = local * world;
    }
    return world;
}

// Multiplies the rotations alone, parent on the left as in ComposedWorld, so scale cannot leak
// into the expected rotation.
glm::quat ComposedRotation(const engine::Transform& transform) {
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const engine::Transform* t = &transform; t != nullptr; t = t->Parent()) {
        rotation = t->LocalRotation() * rotation;
    }
    return rotation;
}

// Component-wise product of the local scales, ignoring rotation between levels. Root at (1, 3, 1)
// and mid at (2, 2, 2) give an unscaled leaf (2, 6, 2).
glm::vec3 ComposedScale(const engine::Transform& transform) {
    glm::vec3 scale(1.0f);
    for (const engine::Transform* t = &transform; t != nullptr; t = t->Parent()) {
        scale *= t->LocalScale();
    }
    return scale;
}

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

// Reads every world quantity once, filling the caches along the way.
void ReadAll(const engine::Transform& t) {
    (void)t.LocalToWorldMatrix();
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
    (void)t.WorldVersion();
}

// Works the expected pose out anew from the current local values, so it can be called after any
// change to the tree. Scales along the chain must be non-zero, because the last check needs an
// invertible matrix.
void ExpectMatchesComposition(const engine::Transform& t, const std::string& name) {
    const glm::mat4 world = ComposedWorld(t);
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(
            glm::all(glm::epsilonEqual(t.LocalToWorldMatrix()[column], world[column], 1e-3f)))
            << name << ": matrix column " << column;
    }
    EXPECT_TRUE(Near(t.Position(), glm::vec3(world[3]))) << name << ": position";
    // q and -q are the same rotation, so the sign of the dot product is dropped; a result near 1
    // means the two agree.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), ComposedRotation(t))), 1.0f, 1e-4f)
        << name << ": rotation";
    EXPECT_TRUE(Near(t.Forward(), ComposedRotation(t) * glm::vec3(0, 0, 1))) << name << ": forward";
    EXPECT_TRUE(Near(t.LossyScale(), ComposedScale(t))) << name << ": lossy scale";
    const glm::vec3 point(1, -2, 3);
    EXPECT_TRUE(Near(t.TransformPoint(point), glm::vec3(world * glm::vec4(point, 1.0f))))
        << name << ": transform point";
    EXPECT_TRUE(Near(t.InverseTransformPoint(glm::vec3(world * glm::vec4(point, 1.0f))), point))
        << name << ": inverse transform point";
}

class TransformCacheTest : public testing_support::RuntimeFixture {
protected:
    // Gives the levels different positions, rotations and scales, so that a level left out or
    // applied in the wrong order shows in the result. The leaf starts at about (2, 3, 4.73): its
    // local (0, 0, 1) is doubled by mid and raised to (0, 1, 2), turned 30 degrees by root to (1,
    // 1, 1.73), then moved by (1, 2, 3).
    Tree MakeTree() {
        engine::SceneObject& root = Rt().CreateObject("Root");
        engine::SceneObject& mid = root.CreateChild("Mid");
        engine::SceneObject& leaf = mid.CreateChild("Leaf");
        engine::SceneObject& other = Rt().CreateObject("Other");
        engine::SceneObject& bystander = other.CreateChild("Bystander");
        root.GetTransform().SetLocalPosition({1, 2, 3});
        root.GetTransform().SetLocalEulerAngles({0, 30, 0});
        mid.GetTransform().SetLocalPosition({0, 1, 0});
        mid.GetTransform().SetLocalScale({2, 2, 2});
        leaf.GetTransform().SetLocalPosition({0, 0, 1});
        leaf.GetTransform().SetLocalEulerAngles({10, 0, 0});
        other.GetTransform().SetLocalPosition({-5, 0, 0});
        other.GetTransform().SetLocalEulerAngles({0, 0, 45});
        bystander.GetTransform().SetLocalPosition({0, 3, 0});
        return {root, mid, leaf, other, bystander};
    }
};

TEST_F(TransformCacheTest, AChangeAboveIsSeenBelow) {
    const ChangeCase cases[] = {
        {"root local position",
         [](Tree& t) {
             t.root.GetTransform().SetLocalPosition({4, 0, 0});
         }},
        {"root local rotation",
         [](Tree& t) {
             t.root.GetTransform().SetLocalEulerAngles({20, 0, 5});
         }},
        {"root local scale",
         [](Tree& t) {
             t.root.GetTransform().SetLocalScale({1, 3, 1});
         }},
        {"root world position",
         [](Tree& t) {
             t.root.GetTransform().SetPosition({0, 0, 9});
         }},
        {"root world rotation",
         [](Tree& t) {
             t.root.GetTransform().SetEulerAngles({0, 90, 0});
         }},
        {"root look at",
         [](Tree& t) {
             t.root.GetTransform().LookAt({10, 0, 0});
         }},
        {"mid position and rotation",
         [](Tree& t) {
             t.mid.GetTransform().SetPositionAndRotation(
                 {1, 1, 1}, engine::Transform::FromEulerDegrees({0, 0, 90}));
         }},
        {"root twice, mid read between",
         [](Tree& t) {
             t.root.GetTransform().SetLocalPosition({7, 0, 0});
             // Reads mid but not leaf, so the second change meets a mid that is up to date above a
             // leaf last read before the first change. A change that stopped at the first outdated
             // or fresh level could miss the leaf here.
             ReadAll(t.mid.GetTransform());
             t.root.GetTransform().SetLocalEulerAngles({0, 0, 60});
         }},
        {"mid twice, nothing read between",
         [](Tree& t) {
             // The second change arrives while the first is still unread; the leaf's next read
             // must show both.
             t.mid.GetTransform().SetLocalScale({1, 1, 1});
             t.mid.GetTransform().SetLocalPosition({0, 5, 0});
         }},
        {"mid moved under other, world pose kept", [](Tree& t) { t.mid.SetParent(&t.other, true); },
         false},
        {"mid moved under other, local pose kept",
         [](Tree& t) { t.mid.SetParent(&t.other, false); }},
        {"leaf moved to the scene root, local pose kept",
         [](Tree& t) { t.leaf.SetParent(nullptr, false); }},
        {"mid copies other's pose", [](Tree& t) { t.mid.GetTransform() = t.other.GetTransform(); }},
        {"mid's transform replaced, then moved",
         [](Tree& t) {
             // The leaf was last read under the old transform of mid, so it must now take its
             // parent pose from the replacement.
             t.mid.ReplaceTransform<SubclassedTransform>().SetLocalPosition({0, -3, 0});
         }},
        {"root's siblings reordered", [](Tree& t) { t.root.SetAsLastSibling(); }, false},
        {"root kept across loads",
         [](Tree& t) { t.root.OwningRuntime().Scenes().KeepAcrossLoads(t.root); }, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree = MakeTree();
        // Fills the caches before the change. Without these reads there would be no old value for
        // a missed update to expose.
        ReadAll(tree.leaf.GetTransform());
        ReadAll(tree.bystander.GetTransform());
        const std::uint64_t leafVersion = tree.leaf.GetTransform().WorldVersion();
        const std::uint64_t bystanderVersion = tree.bystander.GetTransform().WorldVersion();
        const glm::vec3 leafPosition = tree.leaf.GetTransform().Position();

        c.change(tree);

        // Transforms are fetched again after the change, since a case may have replaced the one
        // its object had before.
        const engine::Transform& leaf = tree.leaf.GetTransform();
        ExpectMatchesComposition(leaf, c.name);
        ExpectMatchesComposition(tree.mid.GetTransform(), c.name);
        // A moving case only needs a different version, not a particular number. The others
        // compare the position with the copy taken before the change.
        if (c.leafMoves) {
            EXPECT_NE(leaf.WorldVersion(), leafVersion);
        } else {
            EXPECT_TRUE(Near(leaf.Position(), leafPosition));
        }
        // Guards against updates that spread too far: a change confined to root's tree must leave
        // the version under the other root alone.
        if (c.name.find("other") == std::string::npos) {
            EXPECT_EQ(tree.bystander.GetTransform().WorldVersion(), bystanderVersion);
        }
        // Each case builds its own tree, so the old one is cleared first; the references in `tree`
        // are not used after this.
        Rt().Scenes().DestroyAll();
    }
}

TEST_F(TransformCacheTest, TheVersionStaysWhileNothingMoves) {
    Tree tree = MakeTree();
    const engine::Transform& leaf = tree.leaf.GetTransform();
    const std::uint64_t version = leaf.WorldVersion();
    // Reading must not count as a change, even when it fills caches.
    ReadAll(leaf);
    tree.root.SetName("Renamed");
    // Neither this root nor the child created below is an ancestor of the leaf, so moving them
    // must not touch its version.
    tree.other.GetTransform().SetLocalPosition({0, 0, 0});
    tree.leaf.CreateChild("Below").GetTransform().SetLocalPosition({1, 1, 1});
    EXPECT_EQ(leaf.WorldVersion(), version);

    // Changed twice with no read between: one new version, not stuck at the first.
    tree.root.GetTransform().SetLocalPosition({0, 0, 0});
    // This read brings the leaf up to date after the first move, so the next two moves start from
    // a filled cache.
    const std::uint64_t afterFirst = leaf.WorldVersion();
    tree.root.GetTransform().SetLocalPosition({0, 0, 1});
    tree.mid.GetTransform().SetLocalPosition({0, 0, 2});
    EXPECT_NE(afterFirst, version);
    EXPECT_NE(leaf.WorldVersion(), afterFirst);
}

// Copies mid after the source leaf's cache was filled. The copied leaf keeps its local pose but
// must work out its world pose from `other`, not carry over the source's cached one.
TEST_F(TransformCacheTest, ACopyIsPlacedUnderItsOwnParent) {
    Tree tree = MakeTree();
    ReadAll(tree.leaf.GetTransform());
    engine::SceneObject& copy = Rt().Instantiate(tree.mid, &tree.other);
    const engine::Transform& copiedLeaf = copy.Child(0).GetTransform();
    ExpectMatchesComposition(copiedLeaf, "copy under other");
    // Equal local poses under different parents: a matching position would mean the source's world
    // pose came along.
    EXPECT_FALSE(Near(copiedLeaf.Position(), tree.leaf.GetTransform().Position()));

    engine::SceneObject& placed =
        Rt().Instantiate(tree.mid, {3, 3, 3}, glm::quat(1, 0, 0, 0), &tree.other);
    // The position passed in is a world one, so it must come out unchanged although `other` is
    // itself moved and rotated.
    EXPECT_TRUE(Near(placed.GetTransform().Position(), {3, 3, 3}));
    ExpectMatchesComposition(placed.Child(0).GetTransform(), "copy placed in the world");
}

}  // namespace
