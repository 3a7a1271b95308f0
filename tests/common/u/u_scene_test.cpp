/*
 * Exercises U's scene helpers on objects made in the fixture's runtime: averaging positions,
 * finding the nearest transform or tagged object, setting layers by name and handling whole child
 * hierarchies. Results are compared by address with the objects the test placed. Where children
 * are destroyed, the test runs a frame and then asks Ref handles, since a plain reference cannot
 * tell that its object is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/u/u.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::UnorderedElementsAre;

// An empty marker component: the typed child helpers find the objects that carry it and pass over
// the rest.
struct Part : engine::Behaviour {};

class USceneTest : public testing_support::RuntimeFixture {
protected:
    engine::SceneObject& At(const char* name, glm::vec3 position, const char* tag = "Untagged") {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetTag(tag);
        return object;
    }
};

TEST_F(USceneTest, CentralPositionAndNearestTransform) {
    engine::Transform& a = At("A", {0, 0, 0}).GetTransform();
    engine::Transform& b = At("B", {2, 0, 0}).GetTransform();
    engine::Transform& c = At("C", {-2, 0, 0}).GetTransform();
    engine::Transform& d = At("D", {0, 0, 5}).GetTransform();
    // The mean per axis: x is (0 + 2 + 0) / 3 and z is (0 + 0 + 5) / 3.
    EXPECT_EQ(U::GetCentralPos({&a, &b, &d}), glm::vec3(2.0f / 3, 0, 5.0f / 3));
    EXPECT_THROW(U::GetCentralPos({}), std::invalid_argument);

    EXPECT_EQ(U::GetNearestTr(a, {&a}), nullptr);
    EXPECT_EQ(U::GetNearestTr(a, {}), nullptr);
    EXPECT_EQ(U::GetNearestTr(a, {&d, &b, &c}), &b) << "b and c are as near; b came first";
    // Null entries and the origin itself are passed over, which leaves d although a would be at
    // distance 0.
    EXPECT_EQ(U::GetNearestTr(a, {&a, nullptr, &d}), &d);
}

TEST_F(USceneTest, ClosestTaggedObjectIsTheTrueNearest) {
    EXPECT_EQ(U::GetClosest({0, 0, 0}, "enemy"), nullptr);
    engine::SceneObject& far = At("Far", {10, 0, 0}, "enemy");
    engine::SceneObject& mid = At("Mid", {5, 0, 0}, "enemy");
    engine::SceneObject& near = At("Near", {1, 0, 0}, "enemy");
    // Other and Hidden both lie nearer than Near. Each fails one condition, the tag or being
    // active, so a search that dropped either condition would return the wrong object.
    At("Other", {0.5f, 0, 0}, "player");
    engine::SceneObject& hidden = At("Hidden", {0.1f, 0, 0}, "enemy");
    hidden.SetActive(false);

    EXPECT_EQ(U::GetClosest({0, 0, 0}, "enemy"), &near) << "distances 10, 5, 1 give the 1";
    EXPECT_EQ(U::GetClosest({0, 0, 0}, "enemy", &near), &mid);
    // From x = 9 the distances are 1 to far and 8 to near; mid, at 4, is excepted.
    EXPECT_EQ(U::GetClosest({9, 0, 0}, "enemy", &mid), &far);
    Rt().DestroyImmediate(far);
    Rt().DestroyImmediate(mid);
    EXPECT_EQ(U::GetClosest({0, 0, 0}, "enemy", &near), nullptr)
        << "every tagged object excepted: none, not a failure";
}

TEST_F(USceneTest, LayersByName) {
    Rt().LayerNames().SetName(8, "enemies");
    Rt().LayerNames().SetName(9, "bulletWall");
    Rt().LayerNames().SetName(10, "cell");
    EXPECT_EQ(U::CashedProperties::EnemiesLayer(), 8);
    EXPECT_EQ(U::CashedProperties::BulletWallLayer(), 9);
    EXPECT_EQ(U::CashedProperties::CellsLayer(), 10);

    engine::SceneObject& unit = At("Unit", {0, 0, 0});
    engine::SceneObject& child = unit.CreateChild("Child");
    U::ToLayer(unit, "enemies");
    EXPECT_EQ(unit.Layer(), 8);
    EXPECT_EQ(child.Layer(), 0) << "children keep theirs";
    // An unknown name is reported as one error and the unit keeps layer 8.
    U::ToLayer(unit, "no such layer");
    EXPECT_EQ(unit.Layer(), 8);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "outside 0..31"), 1);

    EXPECT_EQ(U::CashedProperties::FilePath(), DataDir().string() + "/save.dat");
    EXPECT_EQ(U::Tags::Default, "Default");
    EXPECT_EQ(U::Tags::spiningBall, "spiningBall");
}

TEST_F(USceneTest, ChildrenHelpersCoverTheWholeHierarchyButTheParent) {
    engine::SceneObject& root = At("Root", {0, 0, 0});
    root.AddComponent<Part>();
    engine::SceneObject& a = root.CreateChild("A");
    a.AddComponent<Part>();
    engine::SceneObject& b = a.CreateChild("B");
    b.AddComponent<Part>();
    // B is inactive and two levels down, so finding it shows that the search goes deep and
    // includes inactive objects.
    b.SetActive(false);
    engine::SceneObject& plain = root.CreateChild("Plain");

    std::vector<engine::SceneObject*> owners;
    for (Part* part : U::GetAllChildren<Part>(&root.GetTransform())) {
        owners.push_back(&part->Owner());
    }
    EXPECT_THAT(owners, UnorderedElementsAre(&a, &b));
    EXPECT_TRUE(U::GetAllChildren<Part>(nullptr).empty());

    U::SetActiveFalseAllChildren(root.GetComponent<Part>());
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(plain.ActiveSelf());
    EXPECT_TRUE(root.ActiveSelf());

    // The handles are taken before the destruction and turn false once their objects are gone.
    engine::Ref<engine::SceneObject> aRef = &a, bRef = &b, plainRef = &plain;
    U::DestroyAllChildren<Part>(&root.GetTransform());
    Step();
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_TRUE(plainRef) << "it has no Part";
    EXPECT_TRUE(root.IsAlive());

    // Without a type argument the call takes children that have no Part too, so Plain goes now. A
    // null parent is accepted and changes nothing.
    U::DestroyAllChildren(root.GetComponent<Part>());
    U::DestroyAllChildren(static_cast<Part*>(nullptr));
    Step();
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_TRUE(root.IsAlive());
}

}  // namespace
