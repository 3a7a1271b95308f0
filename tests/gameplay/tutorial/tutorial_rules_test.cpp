/*
 * Checks the tutorial's rules as plain functions, with no scene: which step follows a round's
 * result, which display a step gets, and how a stored value outside the steps is read. Rounds are
 * written as strings of results, and the step returned after one round is the input of the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/tutorial/tutorial_rules.h"

namespace {

using ::testing::ElementsAreArray;
using tutorial_rules::Display;

// The streaks as the round end leaves them: a win adds to the wins and ends the losses, a loss
// the other way round.
struct Streaks {
    int wins = 0;
    int loses = 0;
    void Add(char result) {
        if (result == 'W') {
            // Any character other than 'W' counts as a loss, so a row's result string should hold
            // W and L alone.
            ++wins;
            loses = 0;
        } else {
            ++loses;
            wins = 0;
        }
    }
};

TEST(TutorialRulesTest, TheStepMovesOnOnlyByTheResultItsStepWaitsFor) {
    struct Case {
        const char* what;
        int step;
        // The streaks standing when the step was entered: the round that led into the step is
        // already counted. Entered by a win, {1, 0}, the third step needs one more win, which
        // makes the streak 2. After a loss it needs two, so "LWW" gives 2, 2, 3.
        Streaks entered;
        const char* results;
        std::vector<int> stepAfterEach;
    };
    const Case cases[] = {
        {"a loss in the first step", 0, {}, "L", {1}},
        {"wins in the first step", 0, {}, "WWL", {0, 0, 1}},
        {"the second step, entered by a loss", 1, {0, 1}, "LLW", {1, 1, 2}},
        {"the third step, entered by a win", 2, {1, 0}, "W", {3}},
        {"a loss in the third step starts the count again", 2, {1, 0}, "LWW", {2, 2, 3}},
        {"finished", 3, {}, "LW", {3, 3}},
    };
    for (const Case& c : cases) {
        Streaks streaks = c.entered;
        int step = c.step;
        std::vector<int> after;
        for (const char* result = c.results; *result != '\0'; ++result) {
            streaks.Add(*result);
            // The streaks are updated before the rule is asked, as it judges by the streak that
            // includes this round.
            step = tutorial_rules::StepAfterRound(step, streaks.wins, streaks.loses);
            after.push_back(step);
        }
        EXPECT_THAT(after, ElementsAreArray(c.stepAfterEach)) << c.what;
    }
}

TEST(TutorialRulesTest, AShowingDisplaysItsStepOrTheMetConditionAndAStoredValueOutsideIsClamped) {
    EXPECT_EQ(tutorial_rules::DisplayFor(0, false), Display::state1);
    EXPECT_EQ(tutorial_rules::DisplayFor(1, false), Display::state2);
    EXPECT_EQ(tutorial_rules::DisplayFor(2, false), Display::state3);
    for (int step : {0, 1, 2}) {
        EXPECT_EQ(tutorial_rules::DisplayFor(step, true), Display::conditionCompleted) << step;
    }
    // Being finished outranks a completed condition: the flag is set here, yet nothing is
    // displayed.
    EXPECT_EQ(tutorial_rules::DisplayFor(3, true), Display::none);
    // An edited store: above the last step is finished, below 0 the first step.
    EXPECT_EQ(tutorial_rules::DisplayFor(7, false), Display::none);
    EXPECT_EQ(tutorial_rules::DisplayFor(-2, false), Display::state1);
    EXPECT_EQ(tutorial_rules::StepOf(7), 3);
    EXPECT_EQ(tutorial_rules::StepOf(-2), 0);
    EXPECT_TRUE(tutorial_rules::IsOutOfRange(4));
    EXPECT_TRUE(tutorial_rules::IsOutOfRange(-1));
    EXPECT_FALSE(tutorial_rules::IsOutOfRange(3));
    EXPECT_FALSE(tutorial_rules::IsOutOfRange(0));
}

}  // namespace
