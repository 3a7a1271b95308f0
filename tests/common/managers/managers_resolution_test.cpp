/*
 * Checks how a wait for a manager ends: at once if it is registered, on its registration, with
 * null after the real-time limit, or with null when the container goes away or the application
 * quits. ResolveAsync starts the wait, and the tests then register, disable or destroy managers,
 * or move the clock. The last tests have several waiters on one manager, where the first to resume
 * makes the manager unavailable to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/async/frame_waits.h"
#include "tests/common/managers/test_managers.h"

namespace managers_test {

// A named caller, so that the stack captured when its wait begins can be recognised. Kept as a
// frame of its own in optimised builds too: neither inlined nor left by a tail call.
[[gnu::noinline, gnu::optimize("no-optimize-sibling-calls")]] engine::Task<engine::Ref<MGated>>
WaitForTheGatedManager() {
    return Managers::ResolveAsync<MGated>();
}

namespace {

using Vessmark::Common::ManagersContainer;
using ManagersResolutionTest = ManagersTest;

constexpr const char* kGatedTimeOut =
    "[ManagersContainer]: Awaiting for managers_test.MGated Manager timed out!";

TEST_F(ManagersResolutionTest, AResolutionAfterRegistrationCompletesAtOnceWithoutATimer) {
    MPlain& manager = AddManager<MPlain>("Plain");
    // Compared again after the call: an unchanged count means that no time limit was set up for a
    // wait that had nothing to wait for.
    const std::size_t timersBefore = Rt().Timers().PendingCount();

    auto resolved = Managers::ResolveAsync<MPlain>();

    ASSERT_TRUE(resolved.IsCompleted());
    EXPECT_EQ(resolved.Result().Get(), &manager);
    EXPECT_EQ(Rt().Timers().PendingCount(), timersBefore);
}

TEST_F(ManagersResolutionTest, AWaitEndsWithTheManagerWhenItRegisters) {
    MGated& manager = AddManager<MGated>("Gated");
    auto waiter = Managers::ResolveAsync<MGated>();
    AdvanceRealTime(29.0);
    EXPECT_FALSE(waiter.IsCompleted());

    manager.FinishInitialization();
    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result().Get(), &manager);

    // Takes the clock from 29 s to 34 s, past the 30 s at which the wait would have run out. A
    // limit still running would log its error here.
    AdvanceRealTime(5.0);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0) << "the time limit ended with the wait";
}

TEST_F(ManagersResolutionTest, AfterThirtySecondsOfRealTimeAWaitEndsWithNullAndTwoErrorLines) {
    // The wait begins inside the named function, so that the function's frame is on the stack
    // captured at that moment.
    auto waiter = WaitForTheGatedManager();
    AdvanceRealTime(ManagersContainer::DEFAULT_TIMEOUT - 0.01);
    EXPECT_FALSE(waiter.IsCompleted());
    EXPECT_TRUE(Logged().empty());

    AdvanceRealTime(0.01);

    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result(), nullptr);
    // The line naming the type comes first and the stack second, both as errors.
    ASSERT_EQ(Logged().size(), 2u);
    EXPECT_EQ(Logged()[0].type, engine::LogType::Error);
    EXPECT_EQ(Logged()[0].text, kGatedTimeOut);
    EXPECT_EQ(Logged()[1].type, engine::LogType::Error);
    // The waiter's frames, the container's wait among them, and none of the time-out's (the
    // clock, the fixture's call).
    const std::string& stackLine = Logged()[1].text;
    EXPECT_EQ(stackLine.rfind("StackTrace: ", 0), 0u);
    for (const char* waiterFrame : {"WaitForTheGatedManager", "ManagersContainer::ResolveAsync"}) {
        EXPECT_NE(stackLine.find(waiterFrame), std::string::npos) << stackLine;
    }
    for (const char* timeOutFrame : {"AdvanceRealTime", "ManualRealClock::Advance"}) {
        EXPECT_EQ(stackLine.find(timeOutFrame), std::string::npos)
            << "the stack is the waiter's, not the time-out's: " << stackLine;
    }
}

TEST_F(ManagersResolutionTest, TheLimitCountsRealTimeWhateverTheTimeScale) {
    // With the scale at 0, scaled game time stands still, so only real time can bring the limit
    // nearer. After 29 frames of one second the wait goes on, and the 30th ends it.
    Rt().Clock().SetTimeScale(0.0f);
    auto waiter = Managers::ResolveAsync<MGated>();
    RunFrames(29, 1.0f);
    EXPECT_FALSE(waiter.IsCompleted());

    Step(1.0f);
    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, kGatedTimeOut), 1);
}

TEST_F(ManagersResolutionTest, AWaitTakesOnlyAManagerOfExactlyTheAwaitedClass) {
    auto waiter = Managers::ResolveAsync<MGated>();
    // Registers a manager of another class while the wait is open. The waiter must pass it over
    // and keep waiting.
    AddManager<MPlain>("Plain");
    EXPECT_FALSE(waiter.IsCompleted());

    MGated& manager = AddManager<MGated>("Gated");
    manager.FinishInitialization();
    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result().Get(), &manager);
}

TEST_F(ManagersResolutionTest, EveryWaiterHearsARegistrationThatAnotherWaitersContinuationFollows) {
    // The first waiter's continuation registers a second manager inside the notification of
    // the first registration; the later waiter must still get the first manager.
    auto& dependent = AddManager<MDependsOn<MPlain>>("Dependent");
    auto laterWaiter = Managers::ResolveAsync<MPlain>();

    // The dependent began waiting before laterWaiter did, so it hears this registration first and
    // registers itself while the notification is still going round.
    MPlain& plain = AddManager<MPlain>("Plain");

    EXPECT_EQ(Resolve<MDependsOn<MPlain>>(), &dependent);
    ASSERT_TRUE(laterWaiter.IsCompleted());
    EXPECT_EQ(laterWaiter.Result().Get(), &plain);
}

TEST_F(ManagersResolutionTest, ASecondInstanceIsRefusedAndNeverDisturbsTheFirst) {
    MPlain& first = AddManager<MPlain>("Plain A");
    // The second instance is turned away twice, once by the catalogue when it is created and once
    // by the registration when it is enabled, hence the two different error lines.
    MPlain& second = AddManager<MPlain>("Plain B");

    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[ManagersContainer]: Couldn't add managers_test.MPlain manager to "
                          "catalog Another instance of this manager is already added."),
              1);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[ManagersContainer]: Couldn't register manager managers_test.MPlain -> "
                          "Plain B! Another instance of this manager is already registered."),
              1);
    EXPECT_EQ(Resolve<MPlain>(), &first);

    // Disabling normally unregisters a manager. It must go by the instance and not just the class,
    // or the refused one would take the first out.
    second.SetEnabled(false);
    EXPECT_EQ(Resolve<MPlain>(), &first) << "the refused instance unregisters nothing";

    Rt().DestroyImmediate(second.Owner());
    // The first manager is disabled so that the walk has something to wait for. If destroying the
    // second had removed the class from the catalogue, the walk would find nothing and complete at
    // once.
    first.SetEnabled(false);
    auto walk = Managers::AllManagersRegistration();
    EXPECT_FALSE(walk.IsCompleted()) << "the class stays catalogued by the first instance";
    first.SetEnabled(true);
    EXPECT_TRUE(walk.IsCompleted());
}

TEST_F(ManagersResolutionTest, AWaiterGetsNullAtOnceWhenTheContainerGoesAway) {
    auto waiter = Managers::ResolveAsync<MGated>();
    // Destroying the container's object ends the open wait with null and without the time-out
    // error, as no limit has passed.
    Rt().DestroyImmediate(ManagersContainer::Instance()->Owner());

    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(ManagersResolutionTest, AfterQuittingEveryCallAnswersAtOnce) {
    MPlain& manager = AddManager<MPlain>("Plain");
    // The quit signal is sent by hand. From here on even a manager that is still enabled resolves
    // to null, and new waits and walks are complete as soon as they are returned.
    Rt().App().Quitting.Emit();

    EXPECT_EQ(Resolve<MPlain>(), nullptr);
    auto waiter = Managers::ResolveAsync<MPlain>();
    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result(), nullptr);
    EXPECT_TRUE(Managers::AllManagersRegistration().IsCompleted());

    // Disabling a manager after the quit must still go through without an error, although Resolve
    // no longer finds it.
    manager.SetEnabled(false);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

// Registration inside a running task step: the gated manager's initialisation is finished by a
// task resumed at the next frame, so every waiter is handed the manager before any resumes.
engine::Task<> FinishAtTheNextFrame(MGated& manager) {
    // The coroutine holds just a reference across this wait, so the manager object must still
    // exist at the next frame.
    co_await engine::NextFrame();
    manager.FinishInitialization();
}

// A waiter whose continuation disables the manager it was given.
engine::Task<> DisableOnceResolved() {
    const engine::Ref<MGated> manager = co_await Managers::ResolveAsync<MGated>();
    manager->SetEnabled(false);
}

// A waiter whose continuation destroys the object of the manager it was given.
engine::Task<> DestroyOnceResolved() {
    const engine::Ref<MGated> manager = co_await Managers::ResolveAsync<MGated>();
    manager->OwningRuntime().DestroyImmediate(manager->Owner());
}

// A waiter that notes whether what it was given is registered when its continuation runs.
engine::Task<engine::Ref<MGated>> ResolveNotingRegistration(bool& registeredOnResume) {
    engine::Ref<MGated> manager = co_await Managers::ResolveAsync<MGated>();
    // Tests the pointer first, since a wait can end with null. Comparing with Resolve tells a
    // manager that is registered now from one that was registered only when it was handed over.
    registeredOnResume = manager && Managers::Resolve<MGated>() == manager.Get();
    co_return manager;
}

TEST_F(ManagersResolutionTest, AWaiterResumedAfterAnEarlierOneDisabledTheManagerWaitsOn) {
    MGated& manager = AddManager<MGated>("Gated");
    // Begun before the later waiter, so it resumes first and has disabled the manager by the time
    // the later one gets its turn.
    auto disabler = DisableOnceResolved();
    // The waiter writes to this flag through a reference, so it is declared before the task and
    // outlives it.
    bool registeredOnResume = false;
    auto laterWaiter = ResolveNotingRegistration(registeredOnResume);
    auto finisher = FinishAtTheNextFrame(manager);

    Step();
    ASSERT_TRUE(disabler.IsCompleted());
    EXPECT_EQ(Resolve<MGated>(), nullptr);
    EXPECT_FALSE(laterWaiter.IsCompleted()) << "handed a manager that is not registered";

    // The disabled manager has to initialise afresh, so enabling alone does not end the wait. The
    // waiter then gets the same instance, this time while it is registered.
    manager.SetEnabled(true);
    manager.FinishInitialization();
    ASSERT_TRUE(laterWaiter.IsCompleted());
    EXPECT_EQ(laterWaiter.Result().Get(), &manager);
    EXPECT_TRUE(registeredOnResume);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(ManagersResolutionTest, AWaiterResumedAfterAnEarlierOneDestroyedTheManagerWaitsOn) {
    MGated& manager = AddManager<MGated>("Gated");
    auto destroyer = DestroyOnceResolved();
    bool registeredOnResume = false;
    auto laterWaiter = ResolveNotingRegistration(registeredOnResume);
    auto finisher = FinishAtTheNextFrame(manager);

    // Within this one frame the manager registers, the first waiter resumes and destroys it, and
    // the second finds that what it was handed is gone. The second must go back to waiting rather
    // than end with null.
    Step();
    ASSERT_TRUE(destroyer.IsCompleted());
    EXPECT_FALSE(laterWaiter.IsCompleted()) << "ended with null, without the time-out";

    // No other MGated ever appears, so the wait runs out in the ordinary way, with null and
    // exactly one time-out line. Going back to waiting must not remove the limit, or the waiter
    // would stay pending for good.
    AdvanceRealTime(ManagersContainer::DEFAULT_TIMEOUT);
    ASSERT_TRUE(laterWaiter.IsCompleted());
    EXPECT_EQ(laterWaiter.Result(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, kGatedTimeOut), 1);
}

}  // namespace
}  // namespace managers_test
