#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ecs/recording_system.h"

namespace ecs_testing {
namespace {

using ::testing::ElementsAre;

// A panel (CPlain) holding two slots (COther), each holding a view (CThird), as a screen with a
// grid, its cells and their item views. Whatever order the components were added in, the
// registrations reach the systems parent first, in depth-first pre-order of the hierarchy: a
// system of the panel sets up what the systems of the slots and views then read.
class RegistrationOrderTest : public EcsFixture {
protected:
    void SetUp() override {
        AddSystem<SThird>(Rt(), "SView", journal);
        AddSystem<SOther>(Rt(), "SSlot", journal);
        AddSystem<SPlain>(Rt(), "SPanel", journal);
        journal.clear();
    }

    // Builds the tree with the deepest components added first.
    engine::SceneObject& BuildTreeBottomUp() {
        engine::SceneObject& panel = Rt().CreateObject("Panel");
        engine::SceneObject& slotA = panel.CreateChild("SlotA");
        engine::SceneObject& slotB = panel.CreateChild("SlotB");
        engine::SceneObject& viewB = slotB.CreateChild("ViewB");
        engine::SceneObject& viewA = slotA.CreateChild("ViewA");
        viewB.AddComponent<CThird>();
        viewA.AddComponent<CThird>();
        slotB.AddComponent<COther>();
        slotA.AddComponent<COther>();
        panel.AddComponent<CPlain>();
        return panel;
    }

    std::vector<std::string> journal;
};

TEST_F(RegistrationOrderTest, NewObjectsRegisterParentFirstAtTheirFirstLateUpdate) {
    BuildTreeBottomUp();
    Step();
    EXPECT_THAT(journal, ElementsAre("SPanel:registered:Panel", "SSlot:registered:SlotA",
                                     "SView:registered:ViewA", "SSlot:registered:SlotB",
                                     "SView:registered:ViewB"));
}

TEST_F(RegistrationOrderTest, ReactivatedTreeRegistersParentFirstAtOnce) {
    engine::SceneObject& panel = BuildTreeBottomUp();
    Step();
    panel.SetActive(false);
    journal.clear();

    panel.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("SPanel:registered:Panel", "SSlot:registered:SlotA",
                                     "SView:registered:ViewA", "SSlot:registered:SlotB",
                                     "SView:registered:ViewB"));
}

TEST_F(RegistrationOrderTest, ViewAddedUnderARegisteredTreeRegistersAfterItsNewSiblingsParent) {
    engine::SceneObject& panel = BuildTreeBottomUp();
    Step();
    journal.clear();

    // A slot and its view made in one frame, the view's component first.
    engine::SceneObject& slotC = panel.CreateChild("SlotC");
    slotC.CreateChild("ViewC").AddComponent<CThird>();
    slotC.AddComponent<COther>();
    Step();
    EXPECT_THAT(journal, ElementsAre("SSlot:registered:SlotC", "SView:registered:ViewC"));
}

}  // namespace
}  // namespace ecs_testing
