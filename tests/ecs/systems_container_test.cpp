/*
 * Checks the catalogue of systems: what enters and leaves it, switching by tag or all at once,
 * reports of missing requirements, and tasks that wait for initialisation. The systems are
 * recording ones that journal their enabling and disabling. Holding OnSystemEnable open until
 * ReleaseEnable() lets a test look at a wait while it is still pending. The static Systems
 * functions and Catalog() reach the same catalogue, so tests mix them freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ecs/systems/register_automatically.h"
#include "ecs/systems/systems.h"
#include "ecs/systems/systems_container.h"
#include "tests/ecs/recording_system.h"

namespace ecs_testing {
namespace {

using RxECS::Core::RegisterAutomatically;
using RxECS::Core::RequireAnotherSystems;
using RxECS::Core::SystemExecutionOrder;
using RxECS::Core::Systems;
using RxECS::Core::SystemsContainer;
using RxECS::Core::SystemTags;
using ::testing::ElementsAre;

class STagged : public Recording<OnEntitySystem> {
protected:
    void DeclareAttributes(SystemAttributes& attributes) const override {
        Recording::DeclareAttributes(attributes);
        // The repeated tag is deliberate: it must be stored once even within a single declaration.
        attributes.Add(SystemTags{"Battle", "Grid", "Battle"});
    }
};
class STaggedToo : public STagged {
protected:
    void DeclareAttributes(SystemAttributes& attributes) const override {
        // Calling the base first puts its tags ahead of "Extra", which gives the order Battle,
        // Grid, Extra.
        STagged::DeclareAttributes(attributes);
        attributes.Add(SystemTags{"Extra"});
    }
};
class SNeedsTagged : public Recording<OnEntitySystem> {
protected:
    void DeclareAttributes(SystemAttributes& attributes) const override {
        Recording::DeclareAttributes(attributes);
        // STagged is named twice to show that a repeated requirement is reported only once per
        // check.
        attributes.Add(RequireAnotherSystems::Of<STagged, STaggedToo, STagged>());
    }
};

class SystemsContainerTest : public EcsFixture {
protected:
    SystemsContainer& Catalog() { return *SystemsContainer::Instance(); }
    std::vector<std::string> journal;
};

TEST_F(SystemsContainerTest, ExecutionOrderIsClampedAndShifted) {
    // The order is limited to -50..50 and then raised by 200: 1000 becomes 50 and is stored as
    // 250, -51 becomes -50 and is stored as 150, and 10 passes through as 210.
    const std::pair<int, int> cases[] = {{1000, 250}, {-1000, 150}, {10, 210},
                                         {0, 200},    {50, 250},    {-51, 150}};
    for (const auto& [order, stored] : cases) {
        EXPECT_EQ(SystemExecutionOrder(order).ExecutionOrder, stored) << order;
    }
}

TEST_F(SystemsContainerTest, TagsOfBaseClassesCountWithoutDuplicates) {
    STaggedToo& system = AddSystem<STaggedToo>(Rt(), "S", journal);
    EXPECT_THAT(system.Tags(), ElementsAre("Battle", "Grid", "Extra"));
}

TEST_F(SystemsContainerTest, SecondSystemOfAClassStaysOutAndItsDestructionKeepsTheFirstEntry) {
    SPlain& first = AddSystem<SPlain>(Rt(), "First", journal);
    SPlain& second = AddSystem<SPlain>(Rt(), "Second", journal);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[SystemsContainer]: Couldn't add system to catalog ecs_testing.SPlain "
                          "-> Second! Another instance of this system is already added."),
              1);
    EXPECT_TRUE(second.Initialized().Value()) << "the second system works on";

    Rt().Destroy(second.Owner());
    Step();
    ASSERT_TRUE(Catalog().CheckIfSystemCataloged(typeid(SPlain)));
    // This call works through the catalogue's entries, so the first system going off proves that
    // destroying the second did not remove or replace the entry.
    Catalog().DisableAllRegisteredSystems();
    EXPECT_FALSE(first.Enabled()) << "the entry is still the first system's";

    Rt().Destroy(first.Owner());
    Step();
    EXPECT_FALSE(Catalog().CheckIfSystemCataloged(typeid(SPlain)));
}

TEST_F(SystemsContainerTest, EnabledCheckReadsTheSystemsOwnFlag) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    // Deactivating the object leaves the system's own flag set, so the check still says enabled;
    // only SetEnabled(false) changes the answer. A class without an entry counts as not enabled.
    system.Owner().SetActive(false);
    EXPECT_TRUE(Catalog().CheckIfSystemEnabled(typeid(SPlain)));
    system.SetEnabled(false);
    EXPECT_FALSE(Catalog().CheckIfSystemEnabled(typeid(SPlain)));
    EXPECT_TRUE(Catalog().CheckIfSystemCataloged(typeid(SPlain)));
    EXPECT_FALSE(Catalog().CheckIfSystemEnabled(typeid(SOther)));
}

TEST_F(SystemsContainerTest, SwitchingByTagMatchesExactlyInCatalogueOrder) {
    AddSystem<STaggedToo>(Rt(), "Tagged2", journal);
    AddSystem<SPlain>(Rt(), "Untagged", journal);
    AddSystem<STagged>(Rt(), "Tagged1", journal);
    journal.clear();

    for (const char* tag : {"battle", "Unknown", ""}) {
        Systems::DisableSystemsWithTag(tag);
    }
    EXPECT_TRUE(journal.empty());

    Systems::DisableSystemsWithTag("Battle");
    // Tagged2 comes first because it was catalogued first. It carries "Battle" only through its
    // base class.
    EXPECT_THAT(journal, ElementsAre("Tagged2:disable", "Tagged1:disable"));
    journal.clear();
    Systems::EnableSystemsWithTag("Extra");
    EXPECT_THAT(journal, ElementsAre("Tagged2:enable-start", "Tagged2:enable-done"));
    journal.clear();
    Systems::DisableAllRegisteredSystems();
    // Tagged1 writes nothing here: it has been off since the "Battle" switch, and enabling by
    // "Extra" did not reach it.
    EXPECT_THAT(journal, ElementsAre("Tagged2:disable", "Untagged:disable"));
    journal.clear();
    Systems::EnableAllRegisteredSystems();
    // All three systems are off by now, and each writes enable-start and enable-done: 3 x 2 = 6.
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(SystemsContainerTest, MissingRequiredSystemsAreReportedAtFirstFrameAndAfterInitialisation) {
    // A catalogued but disabled system still counts as missing, so it is reported along with
    // STaggedToo, which was never added. The first frame repeats the check, raising the count from
    // 2 to 4.
    AddSystem<STagged>(Rt(), "Present", journal).SetEnabled(false);
    AddSystem<SNeedsTagged>(Rt(), "Needs", journal);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Missing required system!"), 2)
        << "both missing after the initialisation, each once";
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "Missing required system! EntitySystem = ecs_testing.SNeedsTagged; "
                          "requiredSystem = ecs_testing.STaggedToo"),
              1);
    Step();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Missing required system!"), 4);
}

TEST_F(SystemsContainerTest, WaitForAnInitialisedSystemEndsAtOnce) {
    AddSystem<SPlain>(Rt(), "S", journal);
    EXPECT_TRUE(Systems::SystemInitialization<SPlain>().IsCompleted());
    EXPECT_TRUE(Systems::AllSystemsInitialization().IsCompleted());
}

TEST_F(SystemsContainerTest, WaitsWithNothingToWaitForEndAfterOneTick) {
    // With nothing catalogued, a wait lasts one tick instead of ending at once, which gives
    // systems added in the meantime a chance. A class still unknown after it is logged as an
    // error, but the task does not fault.
    engine::Task<> unknown = Systems::SystemInitialization<SOther>();
    engine::Task<> all = Systems::AllSystemsInitialization();
    engine::Task<> tagged = Systems::SystemsWithTagInitialization("Battle");
    EXPECT_FALSE(unknown.IsCompleted());
    EXPECT_FALSE(all.IsCompleted());
    Step();
    EXPECT_TRUE(unknown.IsCompleted() && all.IsCompleted() && tagged.IsCompleted());
    EXPECT_FALSE(unknown.IsFaulted());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "System ecs_testing.SOther is not cataloged."),
              1);
}

TEST_F(SystemsContainerTest, WaitForASystemCataloguedDuringTheTickWaitsForItsInitialisation) {
    engine::Task<> wait = Systems::SystemInitialization<SPlain>();
    // The system joins after the wait began but before its tick ends, so no error is logged and
    // the wait moves on to the initialisation, held open here.
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal, true);
    RunFrames(3);
    EXPECT_FALSE(wait.IsCompleted());
    system.ReleaseEnable();
    EXPECT_TRUE(wait.IsCompleted()) << "resumed by the change of Initialized";
    EXPECT_EQ(CountLogged(engine::LogType::Error, "is not cataloged"), 0);
}

TEST_F(SystemsContainerTest, WaitsTakeTheirListOnceAndEndForSystemsDestroyedMeanwhile) {
    STagged& tagged = AddSystem<STagged>(Rt(), "A", journal, true);
    engine::Task<> wait = Systems::SystemsWithTagInitialization("Battle");
    // This system also carries "Battle", but it arrives after the wait took its list. It stays
    // held to the end, so the wait can complete only by ignoring it.
    STaggedToo& later = AddSystem<STaggedToo>(Rt(), "B", journal, true);
    // The awaited system is never released; its destruction alone has to end the wait, and without
    // a fault.
    Rt().Destroy(tagged.Owner());
    RunFrames(2);
    EXPECT_TRUE(wait.IsCompleted()) << "the system catalogued later is not awaited";
    EXPECT_FALSE(wait.IsFaulted());
    EXPECT_TRUE(later.EnablePending());
}

TEST_F(SystemsContainerTest, AllSystemsAreAwaitedInCatalogueOrder) {
    SPlain& first = AddSystem<SPlain>(Rt(), "A", journal, true);
    SOther& second = AddSystem<SOther>(Rt(), "B", journal, true);
    engine::Task<> wait = Systems::AllSystemsInitialization();
    // Releasing the second system leaves the wait on the first. Once that one is released, the
    // second is already initialised and adds no further delay, so no Step() is needed.
    second.ReleaseEnable();
    EXPECT_FALSE(wait.IsCompleted());
    first.ReleaseEnable();
    EXPECT_TRUE(wait.IsCompleted());
}

class SMarked : public Recording<OnEntitySystem> {};
class SMarkedToo : public Recording<OnEntitySystem> {};

TEST_F(SystemsContainerTest, MarkedClassesAreCreatedOnceAfterTheFirstSceneLoad) {
    // Marking has to come before the load, since the marked classes are created after the first
    // scene load.
    RegisterAutomatically::Mark<SMarked>();
    RegisterAutomatically::Mark<SMarkedToo>();
    Rt().Scenes().Register("First", [](engine::Scene& scene) {
        scene.CreateObject("Placed").AddComponent<SMarked>();
    });
    ASSERT_TRUE(Rt().Scenes().Load("First"));

    EXPECT_EQ(
        CountLogged(engine::LogType::Log, "System ecs_testing.SMarked is already registered."), 1);
    // The scene already placed an SMarked, so none is added to the container's object; SMarkedToo
    // had no instance and is created there.
    EXPECT_EQ(Catalog().Owner().GetComponents<SMarked>().size(), 0u);
    EXPECT_EQ(Catalog().Owner().GetComponents<SMarkedToo>().size(), 1u);
    EXPECT_TRUE(Catalog().CheckIfSystemCataloged(typeid(SMarkedToo)));
}

}  // namespace
}  // namespace ecs_testing
