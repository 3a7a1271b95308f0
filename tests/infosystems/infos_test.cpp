/*
 * Exercises the info registry end to end through a live Runtime: infos are created on scene
 * objects, switched on and off, and the per-class lists, events and log are then checked. An info
 * enters the list of its class when its enabling completes and leaves it when disabled, so most
 * tests are a sequence of toggles followed by a look at names in order. The fixture supplies the
 * Runtime, the registry and the captured log, which builds up through a test, so exact message
 * counts depend on what ran before them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/infosystems/info_fixture.h"

namespace infosystems_testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InfosTest : public InfoFixture {};

TEST_F(InfosTest, AnInfoRegistersUnderItsClassWhenEnabledAndLeavesWhenDisabled) {
    CInfoA& a = MakeInfo<CInfoA>("a");
    MakeInfo<CInfoB>("b");

    EXPECT_THAT(NamesIn(CInfoA::GetAllInfos()), ElementsAre("a"));
    EXPECT_THAT(NamesIn(CInfoB::GetAllInfos()), ElementsAre("b"));
    a.SetEnabled(false);
    EXPECT_THAT(NamesIn(CInfoA::GetAllInfos()), IsEmpty());
    EXPECT_FALSE(a.IsRegistered());
}

TEST_F(InfosTest, ASubclassIsListedUnderTheClassOfItsBaseInfo) {
    MakeInfo<CInfoA>("base");
    MakeInfo<CSubInfoA>("sub");

    // The list is chosen by the class handed to the info base, not by the object's own type, so
    // asking for CSubInfoA yields an empty list even while a CSubInfoA is registered.
    EXPECT_THAT(NamesIn(Registry().GetInfosOfType<CInfoA>()), ElementsAre("base", "sub"));
    EXPECT_THAT(NamesIn(Registry().GetInfosOfType<CSubInfoA>()), IsEmpty());
}

TEST_F(InfosTest, AReEnabledInfoMovesToTheEndOfItsList) {
    CInfoA& a = MakeInfo<CInfoA>("a");
    MakeInfo<CInfoA>("b");
    CInfoA& c = MakeInfo<CInfoA>("c");

    a.SetEnabled(false);
    a.SetEnabled(true);
    // Deactivating the owning object has the same effect as disabling the info. The order goes
    // from a, b, c to b, c, a after the first pair of calls, then to b, a, c after this one.
    c.Owner().SetActive(false);
    c.Owner().SetActive(true);

    EXPECT_THAT(NamesIn(CInfoA::GetAllInfos()), ElementsAre("b", "a", "c"));
}

TEST_F(InfosTest, TheListOfAClassIsOneObjectForTheLifeOfTheRegistry) {
    // Must stay a reference: the test compares addresses and later reads the new entry through it.
    // Asking before any info exists already yields the lasting list, just empty.
    const InfoList<CInfoC>& before = Registry().GetInfosOfType<CInfoC>();
    EXPECT_TRUE(before.Empty());

    MakeInfo<CInfoC>("c");

    EXPECT_EQ(&Registry().GetInfosOfType<CInfoC>(), &before);
    EXPECT_THAT(NamesIn(before), ElementsAre("c"));
}

TEST_F(InfosTest, ASlowOnInfoEnableRegistersOnlyOnceItCompletes) {
    engine::SceneObject& object = Rt().CreateObject("slow");
    CSlowInfo& slow = object.AddComponent<CSlowInfo>();
    Step();
    EXPECT_THAT(NamesIn(CSlowInfo::GetAllInfos()), IsEmpty());

    // Until this gate is set the info is enabled but unlisted, as the check above shows.
    slow.gate.SetResult();
    Step();

    EXPECT_THAT(NamesIn(CSlowInfo::GetAllInfos()), ElementsAre("slow"));
}

TEST_F(InfosTest, AnInfoDisabledBeforeItsOnInfoEnableCompletesNeverRegisters) {
    CSlowInfo& slow = MakeInfo<CSlowInfo>("slow");
    int announced = 0;
    Registry().NewInfoAdded.Subscribe([&](const InfoSystems::InfoEvent&) { ++announced; });

    slow.SetEnabled(false);
    slow.gate.SetResult();
    // Gives a late completion frames in which to run, so an unwanted registration would show up
    // here.
    RunFrames(2);

    EXPECT_THAT(NamesIn(CSlowInfo::GetAllInfos()), IsEmpty());
    EXPECT_EQ(announced, 0);
}

TEST_F(InfosTest, TheCommandsAnnounceEachRegistrationAndRemovalWithItsClass) {
    // The handlers capture this local by reference, and it is gone before TearDown shuts the
    // Runtime down. Disabling the info inside the test body leaves no removal of it to be
    // announced later.
    std::vector<std::string> events;
    Registry().NewInfoAdded.Subscribe([&](const InfoSystems::InfoEvent& e) {
        events.push_back("added:" + e.info->Owner().Name() +
                         (e.type == typeid(CInfoA) ? ":CInfoA" : ":other"));
    });
    Registry().InfoRemoved.Subscribe([&](const InfoSystems::InfoEvent& e) {
        events.push_back("removed:" + e.info->Owner().Name() +
                         (e.type == typeid(CInfoA) ? ":CInfoA" : ":other"));
    });

    CSubInfoA& sub = MakeInfo<CSubInfoA>("sub");
    sub.SetEnabled(false);

    // The event carries the class whose list changed, hence CInfoA for a CSubInfoA.
    EXPECT_THAT(events, ElementsAre("added:sub:CInfoA", "removed:sub:CInfoA"));
}

TEST_F(InfosTest, DebugLinesAreWrittenOnlyWhenTheRegistryAsksForThem) {
    CInfoA& quiet = MakeInfo<CInfoA>("quiet");
    quiet.SetEnabled(false);
    EXPECT_EQ(CountLogged(engine::LogType::Log, "[Infos]"), 0);

    Registry()._logDebug = true;
    CInfoA& loud = MakeInfo<CInfoA>("loud");
    loud.SetEnabled(false);

    EXPECT_EQ(CountLogged(engine::LogType::Log, "[Infos]:\tAdded info of type #"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Log, "[Infos]:\tRemoved info of type #"), 1);
    // One added line and one removed line both name the class, giving 2; the quiet info adds none
    // because the flag was still off.
    EXPECT_EQ(CountLogged(engine::LogType::Log, "CInfoA#"), 2);
}

TEST_F(InfosTest, TheRegistryMadeAtRunTimeIsNamedAfterItsClassAndKeepsNoDebugLines) {
    EXPECT_EQ(Registry().Owner().Name(), "InfoSystems.Infos (Singleton)");
    EXPECT_FALSE(Registry()._logDebug);
}

TEST_F(InfosTest, AfterTheRegistryIsDestroyedInfosRegisterNothingAndInstanceIsNull) {
    CInfoA& early = MakeInfo<CInfoA>("early");
    Rt().DestroyImmediate(Registry().Owner());

    EXPECT_EQ(Infos::Instance(), nullptr);
    // Counted straight after the single explicit Instance call, before the steps below touch the
    // missing registry again.
    EXPECT_EQ(CountLogged(engine::LogType::Warning,
                          "[Singleton] Instance 'InfoSystems.Infos' already destroyed. Returning "
                          "null."),
              1);
    early.SetEnabled(false);
    CInfoA& late = MakeInfo<CInfoA>("late");
    EXPECT_FALSE(late.IsRegistered());
    EXPECT_TRUE(CInfoA::GetAllInfos().Empty());
}

TEST_F(InfosTest, AWalkOverAListSurvivesInfosDisabledAndEnabledDuringIt) {
    CInfoA& a = MakeInfo<CInfoA>("a");
    CInfoA& b = MakeInfo<CInfoA>("b");
    MakeInfo<CInfoA>("c");

    std::vector<std::string> visited;
    for (CInfoA& info : CInfoA::GetAllInfos()) {
        visited.push_back(info.Owner().Name());
        // The size test limits the toggling to the first visit. Without it, each later visit to a
        // would append a again and the walk would not end.
        if (&info == &a && visited.size() == 1) {
            a.SetEnabled(false);
            b.SetEnabled(false);
            a.SetEnabled(true);
        }
    }

    // After a is visited, the list becomes c, a: b is skipped although it was present when the
    // walk began, and the re-added a is reached a second time.
    EXPECT_THAT(visited, ElementsAre("a", "c", "a"));
    EXPECT_THAT(NamesIn(CInfoA::GetAllInfos()), ElementsAre("c", "a"));
    EXPECT_EQ(CInfoA::GetAllInfos().Size(), 2u);
}

// Declares a method named like an engine callback that BaseInfo keeps for itself.
class CHidingInfo : public BaseInfo<CHidingInfo> {
public:
    void OnObjectEnabled(int) {}
    void OnObjectUpdate(float) {}
};

TEST_F(InfosTest, AnInfoClassDeclaringAnEngineCallbackIsReportedPerInstance) {
    MakeInfo<CHidingInfo>("hiding");
    MakeInfo<CHidingInfo>("again");

    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[BaseInfo]: Prohibited method declared! BaseInfo = "
                          "infosystems_testing.CHidingInfo; methodName = OnObjectEnabled"),
              2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "methodName = OnObjectUpdate"), 2);
    // Two instances times two declared methods gives 4, so reports are not merged per class.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Prohibited method declared!"), 4);
}

TEST_F(InfosTest, InfoClassesThatDeclareNoEngineCallbackAreNotReported) {
    MakeInfo<CInfoA>("a");
    MakeInfo<CSubInfoA>("sub");
    MakeInfo<CSlowInfo>("slow");

    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

}  // namespace
}  // namespace infosystems_testing
