/*
 * Exercises the Entity component of a scene object: when it appears, which component classes it
 * counts and when the container hears of it. Tests build objects through the fixture's runtime,
 * advance frames with Step() and compare the commands gathered since WatchContainer(), each
 * holding an event, the object's name and its class set. Two paths recur: a change to one
 * component waits for a late update, while switching the whole object reaches the container inside
 * the call. Where a test does not add the Entity itself, a first Step() must come before fetching
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ecs/ecs_fixture.h"

namespace ecs_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EntityTest : public EcsFixture {};

TEST_F(EntityTest, NewEntityRegistersAtFirstFrameAndAnnouncesItsClassesAtFirstLateUpdate) {
    WatchContainer();
    engine::SceneObject& object = Rt().CreateObject("Unit");
    object.AddComponent<CPlain>();
    object.AddComponent<COther>();
    EXPECT_EQ(object.GetComponent<Entity>(), nullptr) << "the entity comes at the first frame";

    // The list size is read inside the callback because the entity is already listed once Step()
    // returns; only a reading taken at the event itself can show 0.
    std::vector<std::size_t> listedWhenRegistered;
    Container().EntityRegistered.Subscribe(
        [&](Entity*) { listedWhenRegistered.push_back(CPlain::GetAllEntities().size()); });
    Step();

    EXPECT_EQ(object.GetComponents<Entity>().size(), 1u);
    EXPECT_THAT(commands, ElementsAre("registered:Unit[]", "updated:Unit[CPlain,COther]"));
    EXPECT_THAT(listedWhenRegistered, ElementsAre(0u))
        << "a registered entity is not listed before its first recomputation";
    EXPECT_THAT(CPlain::GetAllEntities(), ElementsAre(object.GetComponent<Entity>()));
    EXPECT_EQ(object.GetComponent<CPlain>()->GetEntity(), object.GetComponent<Entity>());
}

TEST_F(EntityTest, EntityPlacedInTheSceneRegistersWhenEnabledAndFlagsAtFirstFrame) {
    WatchContainer();
    Rt().Scenes().Register("Level", [](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Cell");
        object.AddComponent<Entity>();
        object.AddComponent<CPlain>();
    });
    ASSERT_TRUE(Rt().Scenes().Load("Level"));
    // With the Entity added by hand, registration happens during the load, before any frame. Its
    // set is still empty, and CPlain, added after the Entity, is picked up at the first frame.
    EXPECT_THAT(commands, ElementsAre("registered:Cell[]"));

    Step();
    EXPECT_THAT(commands, ElementsAre("registered:Cell[]", "updated:Cell[CPlain]"));
    Step();
    EXPECT_EQ(commands.size(), 2u) << "an unchanged entity announces nothing";
}

TEST_F(EntityTest, ComponentsAreKnownByTheirExactClass) {
    engine::SceneObject& object = Rt().CreateObject("Item");
    CDerived& derived = object.AddComponent<CDerived>();
    Step();
    Entity& entity = *object.GetComponent<Entity>();

    EXPECT_EQ(entity.EComponent<CPlain>(), nullptr);
    EXPECT_EQ(entity.EComponent<CDerived>(), &derived);
    EXPECT_EQ(Classes(entity), "[CDerived]");
    EXPECT_THAT(CPlain::GetAllEntities(), IsEmpty());
    // The typed lookup, the class set and the container's list by type are checked separately,
    // since each must go by the exact class.
    EXPECT_THAT(Container().GetAllEntitiesWithComponent(typeid(CDerived)), ElementsAre(&entity));
}

TEST_F(EntityTest, OnlyAddEComponentMapsComponentsAddedAfterTheEntity) {
    engine::SceneObject& object = Rt().CreateObject("Unit");
    object.AddComponent<CPlain>();
    Step();
    Entity& entity = *object.GetComponent<Entity>();

    COther& late = object.AddComponent<COther>();
    Step();
    EXPECT_EQ(Classes(entity), "[CPlain]") << "the engine's own add is not seen";
    EXPECT_EQ(entity.EComponent<COther>(), nullptr);

    // AddEComponent acts as get-or-add: it maps and returns an existing component, so the object
    // still holds one COther.
    EXPECT_EQ(&entity.AddEComponent<COther>(), &late) << "the component already there is mapped";
    EXPECT_EQ(object.GetComponents<COther>().size(), 1u);
    // The recomputation is requested by hand for the component that was already there. For CThird
    // below, which AddEComponent creates, the next Step() is enough.
    entity.NeedToUpdateRegistration = true;
    Step();
    EXPECT_EQ(Classes(entity), "[CPlain,COther]");

    CThird& added = entity.AddEComponent<CThird>();
    EXPECT_EQ(&entity.AddEComponent<CThird>(), &added);
    EXPECT_EQ(Classes(entity), "[CPlain,COther]") << "the set changes at the next late update";
    Step();
    EXPECT_EQ(Classes(entity), "[CPlain,COther,CThird]");
}

TEST_F(EntityTest, ChangesWithinAFrameAreAnnouncedOnceAtTheLateUpdate) {
    engine::SceneObject& object = Rt().CreateObject("Unit");
    CPlain& plain = object.AddComponent<CPlain>();
    COther& other = object.AddComponent<COther>();
    Step();
    Entity& entity = *object.GetComponent<Entity>();
    WatchContainer();

    // The two switches cancel out, yet they still cost one update command, not two and not none.
    plain.Disable();
    plain.Enable();
    Step();
    EXPECT_THAT(commands, ElementsAre("updated:Unit[CPlain,COther]"))
        << "an unchanged set is still announced";

    commands.clear();
    // Three effective switches collapse into one command: CPlain ends off, while COther goes off
    // and on again and so stays in the set.
    entity.DisableComponent<CPlain>();
    entity.DisableComponent<COther>();
    entity.EnableComponent<COther>();
    entity.DisableComponent<CThird>();  // not on the object: nothing
    EXPECT_EQ(Classes(entity), "[CPlain,COther]") << "the set only changes at the late update";
    Step();
    EXPECT_THAT(commands, ElementsAre("updated:Unit[COther]"));
    EXPECT_TRUE(other.Enabled());
}

TEST_F(EntityTest, WholeObjectDeactivationReachesTheContainerAtOnce) {
    engine::SceneObject& object = Rt().CreateObject("Unit");
    CPlain& plain = object.AddComponent<CPlain>();
    object.AddComponent<COther>();
    Step();
    WatchContainer();

    // This change is still pending when the object goes inactive, so CPlain appears in both the
    // unregistered and the registered command. It leaves the set only with the update in the
    // following Step().
    plain.Disable();
    object.SetActive(false);
    EXPECT_THAT(commands, ElementsAre("unregistered:Unit[CPlain,COther]"))
        << "judged against the set of the last recomputation";

    object.SetActive(true);
    EXPECT_THAT(commands,
                ElementsAre("unregistered:Unit[CPlain,COther]", "registered:Unit[CPlain,COther]"));
    Step();
    EXPECT_THAT(commands, ElementsAre("unregistered:Unit[CPlain,COther]",
                                      "registered:Unit[CPlain,COther]", "updated:Unit[COther]"));
}

TEST_F(EntityTest, DisablingClearsLifetimeDisposablesBeforeTheHookAndKeepsTheGroupUsable) {
    std::vector<std::string> journal;
    CJournaled& component = MakeJournaled("Unit", journal);
    engine::SceneObject& object = component.Owner();
    Step();

    // The component's own switch and then the whole object's are used in turn, because the group
    // must be cleared before the hook on both paths.
    component.Disable();
    component.Enable();
    EXPECT_FALSE(component.kept.IsDisposed()) << "a group cleared earlier still takes members";
    object.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("creation", "enable", "disable(after clear)", "enable",
                                     "disable(after clear)"));
}

TEST_F(EntityTest, ComponentDestroyedOnALivingObjectLeavesTheEntity) {
    engine::SceneObject& object = Rt().CreateObject("Unit");
    CPlain& plain = object.AddComponent<CPlain>();
    object.AddComponent<COther>();
    Step();
    Entity& entity = *object.GetComponent<Entity>();

    Rt().Destroy(plain);
    Step();
    // One frame is allowed for the mapping to go and another for the class set to be recomputed.
    EXPECT_EQ(entity.EComponent<CPlain>(), nullptr);
    Step();
    EXPECT_EQ(Classes(entity), "[COther]");
}

TEST_F(EntityTest, SecondComponentOfAClassIsReportedAndNotCounted) {
    engine::SceneObject& object = Rt().CreateObject("Twice");
    CPlain& first = object.AddComponent<CPlain>();
    CPlain& second = object.AddComponent<CPlain>();
    Step();
    Entity& entity = *object.GetComponent<Entity>();

    EXPECT_EQ(entity.EComponent<CPlain>(), &first);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Another component of class"), 1);
    // The mapping stays with the first component. Switching that one off empties the set even
    // though the second is enabled; the second does not take over.
    first.Disable();
    Step();
    EXPECT_EQ(Classes(entity), "[]") << "the unmapped second component is not counted";
    EXPECT_TRUE(second.Enabled());
}

TEST_F(EntityTest, RegistrationOrderReusesThePlaceOfAnUnregisteredEntity) {
    std::vector<Entity*> entities;
    for (const char* name : {"A", "B", "C", "D"}) {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.AddComponent<CPlain>();
        // Stepping inside the loop registers each entity before the next object exists, which
        // fixes the starting order as A, B, C, D.
        Step();
        entities.push_back(object.GetComponent<Entity>());
    }
    // Counting places from 0, B frees place 1 and then C frees place 2. The returning B gets place
    // 2, the last one freed, so the walk gives A (0), B (2), D (3).
    entities[1]->Owner().SetActive(false);
    entities[2]->Owner().SetActive(false);
    entities[1]->Owner().SetActive(true);

    std::vector<std::string> order;
    for (Entity* entity : Container().RegisteredEntities()) {
        order.push_back(entity->Owner().Name());
    }
    EXPECT_THAT(order, ElementsAre("A", "B", "D")) << "B took the place C had left last";
    EXPECT_EQ(CPlain::GetAllEntities().size(), 3u);
}

TEST_F(EntityTest, ContainerCommandsAreNoOpsForEntitiesInTheWrongState) {
    engine::SceneObject& object = Rt().CreateObject("Unit");
    object.AddComponent<CPlain>();
    Step();
    Entity& entity = *object.GetComponent<Entity>();
    WatchContainer();

    // Registering a registered entity adds no command. SetEnabled(false) then causes the single
    // unregistration by itself, so the explicit unregister and update find an unregistered entity
    // and do nothing.
    Container().RegisterEntity(entity);
    entity.SetEnabled(false);
    Container().UnregisterEntity(entity);
    Container().UpdateEntityRegistration(entity);
    EXPECT_THAT(commands, ElementsAre("unregistered:Unit[CPlain]"));
}

TEST_F(EntityTest, EntitiesSurviveTheLossOfTheContainer) {
    engine::SceneObject& object = Rt().CreateObject("Unit");
    CPlain& plain = object.AddComponent<CPlain>();
    Step();

    // Immediate destruction removes the container before the next line. What follows takes the
    // paths that would normally report to it: a component switch, a late update, a deactivation
    // and the first frame of a new object.
    Rt().DestroyImmediate(Container().Owner());
    plain.Disable();
    Step();
    object.SetActive(false);
    engine::SceneObject& later = Rt().CreateObject("Later");
    later.AddComponent<CPlain>();
    Step();
    EXPECT_THAT(CPlain::GetAllEntities(), IsEmpty());
    EXPECT_NE(later.GetComponent<Entity>(), nullptr);
}

}  // namespace
}  // namespace ecs_testing
