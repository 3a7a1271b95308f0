/*
 * Checks the start-up walk, which goes through the catalogued manager types one after another and
 * waits for each to register. A registered type costs no time, while one that never registers
 * holds the walk for its full limit and leaves error lines. The tests move the real-time clock by
 * hand, so both the end of the walk and the lines logged can be checked at exact moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/managers/test_managers.h"

namespace managers_test {
namespace {

using Vessmark::Common::ManagersContainer;

constexpr double kLimit = ManagersContainer::DEFAULT_TIMEOUT;

class AllManagersRegistrationTest : public ManagersTest {
protected:
    // The types named by the time-out lines so far, in order.
    std::vector<std::string> TimedOutTypes() const {
        const std::string before = "[ManagersContainer]: Awaiting for ";
        const std::string after = " Manager timed out!";
        std::vector<std::string> types;
        for (const testing_support::LoggedMessage& message : Logged()) {
            // Searching backwards from position 0 can match only at the start of the text, so this
            // is a prefix test.
            if (message.text.rfind(before, 0) == 0) {
                // The type name is what remains once the lengths of both fixed parts are taken
                // from the whole line.
                types.push_back(message.text.substr(
                    before.size(), message.text.size() - before.size() - after.size()));
            }
        }
        return types;
    }
};

TEST_F(AllManagersRegistrationTest, CompletesAtOnceWhenEveryManagerIsRegistered) {
    AddManager<MPlain>("Plain");
    AddManager<MDependsOn<MPlain>>("Dependent");
    EXPECT_TRUE(Managers::AllManagersRegistration().IsCompleted());
}

TEST_F(AllManagersRegistrationTest, AnAbortingManagerCostsTheWalkThirtySecondsAndTwoLines) {
    AddManager<MPlain>("Plain");
    AddManager<MAborting<1>>("Aborting");
    AddManager<MDependsOn<MPlain>>("Dependent");

    auto walk = Managers::AllManagersRegistration();
    // Stops just short of the limit, to show that neither the end of the walk nor the error lines
    // come early.
    AdvanceRealTime(kLimit - 0.1);
    EXPECT_FALSE(walk.IsCompleted());
    EXPECT_TRUE(Logged().empty());

    AdvanceRealTime(0.1);
    ASSERT_TRUE(walk.IsCompleted());
    ASSERT_EQ(Logged().size(), 2u);
    EXPECT_EQ(Logged()[0].text,
              "[ManagersContainer]: Awaiting for managers_test.MAborting<1> Manager timed out!");
    EXPECT_EQ(Logged()[1].text.rfind("StackTrace: ", 0), 0u);
}

TEST_F(AllManagersRegistrationTest, WalksTheCatalogueInCreationOrderEachTypeWithItsOwnLimit) {
    AddManager<MAborting<2>>("Second");
    AddManager<MAborting<1>>("First");
    AddManager<MAborting<3>>("Third");

    auto walk = Managers::AllManagersRegistration();
    // The order is that of the AddManager calls, 2, 1, 3, and not of the template numbers. One
    // more name appears after each limit, so the walk takes three full limits; limits running side
    // by side would report all three names after the first.
    const std::vector<std::vector<std::string>> expectedAfterEachLimit = {
        {"managers_test.MAborting<2>"},
        {"managers_test.MAborting<2>", "managers_test.MAborting<1>"},
        {"managers_test.MAborting<2>", "managers_test.MAborting<1>", "managers_test.MAborting<3>"},
    };
    for (const auto& expected : expectedAfterEachLimit) {
        EXPECT_FALSE(walk.IsCompleted());
        AdvanceRealTime(kLimit);
        EXPECT_EQ(TimedOutTypes(), expected);
    }
    EXPECT_TRUE(walk.IsCompleted());
}

TEST_F(AllManagersRegistrationTest, ATypesLimitRunsFromWhenTheWalkReachesIt) {
    MGated& slow = AddManager<MGated>("Slow");
    AddManager<MAborting<1>>("Aborting");

    auto walk = Managers::AllManagersRegistration();
    // The slow manager uses up 10 s before it registers, and only then does the walk reach the
    // aborting one. With a limit of 30 s the walk therefore ends at 40 s, not at 30 s.
    AdvanceRealTime(10.0);
    slow.FinishInitialization();

    AdvanceRealTime(kLimit - 0.1);
    EXPECT_FALSE(walk.IsCompleted()) << "the aborting manager's limit began at 10 s";
    AdvanceRealTime(0.1);
    EXPECT_TRUE(walk.IsCompleted());
    EXPECT_EQ(TimedOutTypes(), std::vector<std::string>{"managers_test.MAborting<1>"});
}

TEST_F(AllManagersRegistrationTest, ADestroyedManagersTypeLeavesTheCatalogue) {
    AddManager<MPlain>("Plain");
    MAborting<1>& aborting = AddManager<MAborting<1>>("Aborting");
    // Destroying the owner removes the type before the walk begins. Had it stayed catalogued, the
    // walk would wait for a manager that can no longer register.
    Rt().DestroyImmediate(aborting.Owner());

    EXPECT_TRUE(Managers::AllManagersRegistration().IsCompleted());
}

}  // namespace
}  // namespace managers_test
