/*
 * Checks a sequence that can be filled from either end and may have a size limit. Push puts items
 * at the front and Add at the back, each dropping from the opposite end once the constructor's
 * size is passed, while Peek, Pop and PushOverride act on the front. The tests read the resulting
 * order back through ToArray.
 */
#include "common/log/extended_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Vessmark::Common::ExtendedStack;

TEST(ExtendedStackTest, PushKeepsTheNewestAtTheFrontAndDropsTheOldestBeyondTheSize) {
    ExtendedStack<int> stack(3);
    for (int i = 1; i <= 5; ++i) {
        stack.Push(i);
    }
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(stack.Peek(), 5);
}

TEST(ExtendedStackTest, AddKeepsTheNewestAtTheBackAndDropsTheFirstBeyondTheSize) {
    ExtendedStack<int> stack(3);
    for (int i = 1; i <= 5; ++i) {
        stack.Add(i);
    }
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{3, 4, 5}));
}

TEST(ExtendedStackTest, WithoutASizeNothingIsDropped) {
    ExtendedStack<int> stack;
    for (int i = 0; i < 1000; ++i) {
        stack.Push(i);
    }
    EXPECT_EQ(stack.Count(), 1000);
}

TEST(ExtendedStackTest, PopAndPushOverrideWorkOnTheFront) {
    ExtendedStack<int> stack;
    stack.Add(1);
    stack.Add(2);
    // Replaces the front item rather than adding one: {1, 2} becomes {9, 2}, so the count stays 2.
    stack.PushOverride(9);
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{9, 2}));
    EXPECT_EQ(stack.Pop(), 9);
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{2}));
}

TEST(ExtendedStackTest, AnEmptyStackPeeksTheDefaultAndRefusesPopAndPushOverride) {
    ExtendedStack<int> stack;
    // With nothing stored, Peek falls back to int's default, 0, while the calls that need an item
    // to take away throw.
    EXPECT_EQ(stack.Peek(), 0);
    EXPECT_THROW(stack.Pop(), std::logic_error);
    EXPECT_THROW(stack.PushOverride(1), std::logic_error);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(ExtendedStackTest, RemoweAllRemovesWhatThePredicateMatchesOrEverything) {
    ExtendedStack<int> stack;
    for (int i : {1, 2, 3, 4, 2}) {
        stack.Add(i);
    }
    // All three even values go, both 2s included, and the survivors keep their order.
    stack.RemoweAll([](const int& value) { return value % 2 == 0; });
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{1, 3}));
    stack.RemoweAll();
    EXPECT_EQ(stack.Count(), 0);
}

TEST(ExtendedStackTest, RemoveTakesTheFirstEqualItem) {
    ExtendedStack<int> stack;
    for (int i : {7, 8, 7}) {
        stack.Add(i);
    }
    // Takes one 7 out of {7, 8, 7}, which is why Contains still finds another.
    EXPECT_TRUE(stack.Remove(7));
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{8, 7}));
    EXPECT_TRUE(stack.Contains(7));
    EXPECT_FALSE(stack.Remove(5));
    stack.Clear();
    EXPECT_FALSE(stack.Contains(7));
}

}  // namespace
