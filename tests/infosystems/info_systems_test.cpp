/*
 * Checks how systems receive the infos of their classes: those already registered when a system is
 * enabled, those that come and go later, and those that change while its initialisation is still
 * waiting. The test systems write each hook call as a line into a journal, and the journals made
 * by the fixture share one vector, so a test can compare the exact order of events. A gate in the
 * journal holds an initialisation open until the test completes it. Many checks run without a
 * frame in between, because registration and removal are heard at once by an initialised system.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/updates/update_provider.h"
#include "engine/async/task_completion_source.h"
#include "engine/core/log.h"
#include "infosystems/system_implementation/base_system.h"
#include "infosystems/system_implementation/system_markers.h"
#include "tests/infosystems/info_fixture.h"

namespace infosystems_testing {
namespace {

using InfoSystems::BaseSystem;
using testing::ElementsAre;
using testing::IsEmpty;
using Vessmark::Common::UpdateProvider;

// What the test systems write to: "registered:A:a", "removed:B:b", "update:[a][b,c]".
struct Journal {
    // Null until a test points it at a vector, which must happen before the system is activated,
    // since Write does not check it.
    std::vector<std::string>* lines = nullptr;
    // When set, OnSystemEnable waits for it (a fresh gate at each enable).
    bool slow = false;
    // Grows by one at each slow enable and is never cleared, so gates[0] belongs to the first
    // enable and gates[1] to the second.
    std::vector<engine::TaskCompletionSource<>> gates;

    void Write(const std::string& line) { lines->push_back(line); }
    engine::Task<> Enable() {
        // Without a gate the coroutine ends with nothing to wait for, and the system is
        // initialised by the time its activation returns.
        if (!slow) {
            co_return;
        }
        gates.emplace_back();
        // The task is kept in the coroutine's own frame, because a later enable may grow the
        // vector and move its elements while this one is still waiting.
        engine::Task<> waiting = gates.back().GetTask();
        co_await waiting;
    }
};

// Joins the names with commas inside brackets: b1 and b2 give [b1,b2], and an empty list gives [],
// so that neighbouring lists stay distinct in one line.
template <class T>
std::string Listed(const InfoSystems::InfoList<T>& list) {
    std::string text;
    for (const std::string& name : NamesIn(list)) {
        text += (text.empty() ? "" : ",") + name;
    }
    return "[" + text + "]";
}

// Has no marker for frame calls, so it serves both the plain delivery tests and the check that
// such a system makes no dispatcher.
class SystemA : public BaseSystem<CInfoA> {
public:
    Journal journal;

protected:
    engine::Task<> OnSystemEnable() override { return journal.Enable(); }
    void OnInfoRegistered(CInfoA& info) override {
        journal.Write("registered:A:" + info.Owner().Name());
    }
    void OnInfoRemoved(CInfoA& info) override { journal.Write("removed:A:" + info.Owner().Name()); }
};

// All three markers: the per-frame hooks journal the lists they get.
class SystemAB final : public BaseSystem<CInfoA, CInfoB>,
                       public InfoSystems::ISystemWithUpdate,
                       public InfoSystems::ISystemWithFixedUpdate,
                       public InfoSystems::ISystemWithLateUpdate {
public:
    Journal journal;

protected:
    engine::Task<> OnSystemEnable() override { return journal.Enable(); }
    void OnInfoRegistered(CInfoA& info) override {
        journal.Write("registered:A:" + info.Owner().Name());
    }
    void OnInfoRegistered(CInfoB& info) override {
        journal.Write("registered:B:" + info.Owner().Name());
    }
    void OnInfoRemoved(CInfoA& info) override { journal.Write("removed:A:" + info.Owner().Name()); }
    void OnInfoRemoved(CInfoB& info) override { journal.Write("removed:B:" + info.Owner().Name()); }
    void OnUpdate(float dt, const InfoList<CInfoA>& a, const InfoList<CInfoB>& b) override {
        // The first four characters cut the number rather than round it: 0.025 is printed as
        // 0.025000 and journaled as 0.02.
        journal.Write("update(" + std::to_string(dt).substr(0, 4) + "):" + Listed(a) + Listed(b));
    }
    void OnFixedUpdate(const InfoList<CInfoA>& a, const InfoList<CInfoB>& b) override {
        journal.Write("fixed:" + Listed(a) + Listed(b));
    }
    void OnLateUpdate() override { journal.Write("late"); }
};

// Leaves OnSystemEnable to the base class, so it has no gate, and of the removals it journals only
// those of the last class.
class SystemOfFive final : public BaseSystem<CInfoA, CInfoB, CInfoC, CInfoD, CInfoE>,
                           public InfoSystems::ISystemWithUpdate {
public:
    Journal journal;

protected:
    void OnInfoRegistered(CInfoA& info) override {
        journal.Write("registered:A:" + info.Owner().Name());
    }
    void OnInfoRegistered(CInfoB& info) override {
        journal.Write("registered:B:" + info.Owner().Name());
    }
    void OnInfoRegistered(CInfoC& info) override {
        journal.Write("registered:C:" + info.Owner().Name());
    }
    void OnInfoRegistered(CInfoD& info) override {
        journal.Write("registered:D:" + info.Owner().Name());
    }
    void OnInfoRegistered(CInfoE& info) override {
        journal.Write("registered:E:" + info.Owner().Name());
    }
    void OnInfoRemoved(CInfoE& info) override { journal.Write("removed:E:" + info.Owner().Name()); }
    void OnUpdate(float, const InfoList<CInfoA>& a, const InfoList<CInfoB>& b,
                  const InfoList<CInfoC>& c, const InfoList<CInfoD>& d,
                  const InfoList<CInfoE>& e) override {
        journal.Write("update:" + Listed(a) + Listed(b) + Listed(c) + Listed(d) + Listed(e));
    }
};

class InfoSystemsTest : public InfoFixture {
protected:
    // A system on an object of its own, journaling from its creation on.
    template <class System>
    System& MakeSystem(bool slow = false) {
        // The object stays inactive until the journal is set up, because activating it starts
        // OnSystemEnable and may deliver existing infos before SetActive returns.
        engine::SceneObject& object = Rt().CreateObject("system");
        object.SetActive(false);
        System& system = object.template AddComponent<System>();
        system.journal.lines = &lines;
        system.journal.slow = slow;
        object.SetActive(true);
        return system;
    }

    std::vector<std::string> lines;
};

// The info of the other class leaves no line, while the one of the subclass is delivered as a
// CInfoA. Disabling an info takes it out of the list, so early and sub remain.
TEST_F(InfoSystemsTest, ASystemOfOneClassTakesTheRegisteredInfosAndFollowsTheRegistry) {
    MakeInfo<CInfoA>("early");
    MakeInfo<CInfoB>("other class");
    SystemA& system = MakeSystem<SystemA>();
    EXPECT_TRUE(system.Initialized().Value());

    CInfoA& late = MakeInfo<CInfoA>("late");
    MakeInfo<CSubInfoA>("sub");
    late.SetEnabled(false);

    EXPECT_THAT(lines, ElementsAre("registered:A:early", "registered:A:late", "registered:A:sub",
                                   "removed:A:late"));
    EXPECT_THAT(NamesIn(system.Info0List()), ElementsAre("early", "sub"));
    EXPECT_EQ(system.T0Type(), typeid(CInfoA));
}

TEST_F(InfoSystemsTest, ASystemWithoutMarkersMakesNoDispatcherAndGetsNoFrameCalls) {
    MakeSystem<SystemA>();
    RunFrames(3);

    EXPECT_FALSE(UpdateProvider::IsAlive());
    EXPECT_EQ(Rt().Scenes().FindFirstOfType<UpdateProvider>(true), nullptr);
}

TEST_F(InfoSystemsTest, TheFrameHooksGetEveryListInClassOrderOnceInitialised) {
    SystemAB& system = MakeSystem<SystemAB>(true);
    MakeInfo<CInfoA>("a");
    MakeInfo<CInfoB>("b1");
    MakeInfo<CInfoB>("b2");
    // A full frame with the gate closed: neither the infos nor the frame hooks may reach the
    // system yet.
    Step(0.025f);
    EXPECT_THAT(lines, IsEmpty());

    system.journal.gates.back().SetResult();
    // The waiting infos are delivered before the first frame hook, so fixed, update and late
    // already see complete lists.
    Step(0.025f);

    EXPECT_THAT(lines, ElementsAre("registered:A:a", "registered:B:b1", "registered:B:b2",
                                   "fixed:[a][b1,b2]", "update(0.02):[a][b1,b2]", "late"));
}

// The order of arrival counts here, not the order of the template arguments: b comes before a
// although CInfoA is the first class. Deactivating the owner of an info removes it just as
// disabling the info does.
TEST_F(InfoSystemsTest, ASystemOfTwoClassesHearsRegistrationsOfOneFrameInTheRegistrysOrder) {
    MakeSystem<SystemAB>();
    MakeInfo<CInfoB>("b");
    MakeInfo<CInfoA>("a");
    CInfoB& gone = MakeInfo<CInfoB>("gone");
    gone.Owner().SetActive(false);

    EXPECT_THAT(lines, ElementsAre("registered:B:b", "registered:A:a", "registered:B:gone",
                                   "removed:B:gone"));
}

TEST_F(InfoSystemsTest, ASystemOfFiveClassesRoutesEachClassAndListsThemInOrder) {
    // Made in the order e, c, a, yet delivered as a, c, e, because the system goes through its
    // classes in template order when it is enabled.
    MakeInfo<CInfoE>("e");
    MakeInfo<CInfoC>("c");
    MakeInfo<CInfoA>("a");
    SystemOfFive& system = MakeSystem<SystemOfFive>();
    MakeInfo<CInfoD>("d");
    MakeInfo<CInfoB>("b");
    // The numbering starts at 0, so list 4 belongs to CInfoE, and its only info is e. The update
    // line then ends with an empty pair of brackets.
    system.Info4List().begin()->SetEnabled(false);
    Step();

    // Existing infos class by class at enable, then arrivals as they come.
    EXPECT_THAT(lines,
                ElementsAre("registered:A:a", "registered:C:c", "registered:E:e", "registered:D:d",
                            "registered:B:b", "removed:E:e", "update:[a][b][c][d][]"));
    EXPECT_EQ(system.T3Type(), typeid(CInfoD));
}

// Of the four infos, one from before the enable and one from after it are disabled while the gate
// is closed. Neither gets a registered line, nor a removed line, as the system was never told of
// them.
TEST_F(InfoSystemsTest, InfosMeetingASlowInitialisationAreDeliveredRightAfterIt) {
    MakeInfo<CInfoA>("existing");
    CInfoA& removedMeanwhile = MakeInfo<CInfoA>("removed meanwhile");
    SystemA& system = MakeSystem<SystemA>(true);
    EXPECT_FALSE(system.Initialized().Value());

    MakeInfo<CInfoA>("arrived");
    CInfoA& leftAgain = MakeInfo<CInfoA>("left again");
    leftAgain.SetEnabled(false);
    removedMeanwhile.SetEnabled(false);
    Step();
    EXPECT_THAT(lines, IsEmpty());

    system.journal.gates.back().SetResult();
    Step();

    EXPECT_TRUE(system.Initialized().Value());
    EXPECT_THAT(lines, ElementsAre("registered:A:existing", "registered:A:arrived"));
}

// Completing the gate after the disable must not deliver the infos that were waiting for it.
TEST_F(InfoSystemsTest, ASystemDisabledBeforeItsInitialisationCompletesIsDeliveredNothing) {
    MakeInfo<CInfoA>("existing");
    SystemA& system = MakeSystem<SystemA>(true);
    MakeInfo<CInfoA>("arrived");

    system.SetEnabled(false);
    system.journal.gates.back().SetResult();
    Step();

    // The initialisation still completes, as it is not cancelled by a disable.
    EXPECT_TRUE(system.Initialized().Value());
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(InfoSystemsTest, EnableDisableEnableDuringASlowInitialisationDeliversEachInfoOnce) {
    MakeInfo<CInfoA>("existing");
    SystemA& system = MakeSystem<SystemA>(true);
    MakeInfo<CInfoA>("arrived");
    system.SetEnabled(false);
    system.SetEnabled(true);
    // Disabling does not complete the first gate, so both initialisations are waiting at once. The
    // size is asserted because the test goes on to index both gates.
    ASSERT_EQ(system.journal.gates.size(), 2u);

    // The first enable's initialisation is out of date and marks nothing.
    system.journal.gates[0].SetResult();
    Step();
    EXPECT_FALSE(system.Initialized().Value());
    EXPECT_THAT(lines, IsEmpty());

    system.journal.gates[1].SetResult();
    Step();

    // Both infos were there under either enable, but each has a single line, from the second one.
    EXPECT_THAT(lines, ElementsAre("registered:A:existing", "registered:A:arrived"));
}

// The info a gets two registered lines with no removed line between them: disabling a system does
// not call OnInfoRemoved. A hook that keeps state for each info has to allow for being told of the
// same one again.
TEST_F(InfoSystemsTest, AReEnabledSystemIsDeliveredEveryRegisteredInfoAgain) {
    MakeInfo<CInfoA>("a");
    SystemA& system = MakeSystem<SystemA>();
    system.SetEnabled(false);
    MakeInfo<CInfoA>("while disabled");
    system.SetEnabled(true);

    EXPECT_THAT(lines,
                ElementsAre("registered:A:a", "registered:A:a", "registered:A:while disabled"));
}

// Disables the info behind the one it is told of.
class SystemDisablingTheNext final : public BaseSystem<CInfoA> {
public:
    Journal journal;
    // Set before activation and cleared at its first use; null means there is nothing to disable.
    CInfoA* toDisable = nullptr;

protected:
    void OnInfoRegistered(CInfoA& info) override {
        journal.Write("registered:A:" + info.Owner().Name());
        if (toDisable != nullptr) {
            // The pointer is cleared before SetEnabled runs, so only the first delivery disables
            // anything, even if that call leads back into this hook.
            std::exchange(toDisable, nullptr)->SetEnabled(false);
        }
    }
};

TEST_F(InfoSystemsTest, AHookThatDisablesAnInfoDuringTheDeliveryIsSafe) {
    MakeInfo<CInfoA>("first");
    CInfoA& second = MakeInfo<CInfoA>("second");
    MakeInfo<CInfoA>("third");
    // Built by hand because MakeSystem activates the object before it returns, which would be too
    // late to set toDisable.
    engine::SceneObject& object = Rt().CreateObject("system");
    object.SetActive(false);
    SystemDisablingTheNext& system = object.AddComponent<SystemDisablingTheNext>();
    system.journal.lines = &lines;
    system.toDisable = &second;
    object.SetActive(true);

    // The second info is disabled while the first is being delivered, so it is skipped and the
    // third still follows. This class has no removal hook, so the journal could not show a
    // removal.
    EXPECT_THAT(lines, ElementsAre("registered:A:first", "registered:A:third"));
}

// Disables each info it is told of, from inside the registry's announcement.
class SystemDisablingWhatArrives final : public BaseSystem<CInfoA> {
public:
    Journal journal;

protected:
    void OnInfoRegistered(CInfoA& info) override {
        journal.Write("registered:A:" + info.Owner().Name());
        // The removal runs inside the registration call, which is why each removed line stands
        // directly after the registered line of the same info.
        info.SetEnabled(false);
    }
    void OnInfoRemoved(CInfoA& info) override { journal.Write("removed:A:" + info.Owner().Name()); }
};

// The loops over the infos must bear a list that shrinks while they run. In the end the registry
// holds none of the three.
TEST_F(InfoSystemsTest, AnInfoDisabledFromItsOwnAnnouncementLeavesTheListCleanly) {
    MakeInfo<CInfoA>("before");
    MakeSystem<SystemDisablingWhatArrives>();
    MakeInfo<CInfoA>("first");
    CInfoA& second = MakeInfo<CInfoA>("second");

    // The existing info is delivered before the system follows the registry, so its removal
    // is not heard.
    EXPECT_THAT(lines, ElementsAre("registered:A:before", "registered:A:first", "removed:A:first",
                                   "registered:A:second", "removed:A:second"));
    EXPECT_TRUE(CInfoA::GetAllInfos().Empty());
    EXPECT_FALSE(second.IsRegistered());
}

TEST_F(InfoSystemsTest, ASystemMadeAfterTheRegistryShutDownTakesNothing) {
    MakeInfo<CInfoA>("a");
    // Destroyed at once, not at the end of a frame, so the system below is already enabled without
    // a registry.
    Rt().DestroyImmediate(Registry().Owner());

    SystemA& system = MakeSystem<SystemA>();
    MakeInfo<CInfoA>("late");
    Step();

    // The system copes with the missing registry by holding a null container and an empty list. An
    // info made afterwards does not reach it either.
    EXPECT_EQ(system.InfosContainer(), nullptr);
    EXPECT_TRUE(system.Info0List().Empty());
    EXPECT_THAT(lines, IsEmpty());
}

class SystemDeclaringCallbacks final : public BaseSystem<CInfoA> {
public:
    // The int parameter makes this an unrelated function, not an override, and it is reported all
    // the same.
    void OnObjectDisabled(int) {}
    // The engine's late update is the system's own to declare.
    void OnObjectLateUpdate(int) {}
};

TEST_F(InfoSystemsTest, ASystemClassDeclaringAnEngineCallbackIsReported) {
    // Added directly because MakeSystem needs a journal member, which this class does not have.
    Rt().CreateObject("system").AddComponent<SystemDeclaringCallbacks>();

    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[BaseSystem]: Prohibited method declared! BaseSystem = "
                          "infosystems_testing.SystemDeclaringCallbacks; methodName = "
                          "OnObjectDisabled"),
              1);
    // A total of one error shows that OnObjectLateUpdate, declared in the same class, is not
    // reported.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Prohibited method declared!"), 1);
}

// The counterpart of the test above, with systems of one, two and five classes, with and without
// the frame markers, whose own hooks must not be taken for engine callbacks.
TEST_F(InfoSystemsTest, SystemClassesThatDeclareNoEngineCallbackAreNotReported) {
    MakeSystem<SystemA>();
    MakeSystem<SystemAB>();
    MakeSystem<SystemOfFive>();

    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

}  // namespace
}  // namespace infosystems_testing
