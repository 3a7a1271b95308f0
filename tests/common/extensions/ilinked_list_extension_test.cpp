/*
 * Checks the linked-list helpers and the ForEach for queues. The list tests use the runtime
 * fixture for its generator and its log; the queue test needs neither and is a plain TEST.
 */
#include "common/extensions/ilinked_list_extension.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "common/extensions/queue_extension.h"
#include "tests/common/extensions/engine_draws.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::ILinkedListExtension;
using Vessmark::Common::Extensions::QueueExtension;

class ILinkedListExtensionTest : public testing_support::RuntimeFixture {};

TEST_F(ILinkedListExtensionTest, ForEachWalksFirstToLast) {
    std::list<int> items{3, 1, 2};
    std::vector<int> seen;
    // The action changes items through its reference, so ForEach must pass the stored elements and
    // not copies for the tenfold values to show in the list.
    ILinkedListExtension::ForEach(items, [&](int& item) {
        seen.push_back(item);
        item *= 10;
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(items, (std::list<int>{30, 10, 20}));
}

TEST_F(ILinkedListExtensionTest, RandomPicksCountFromTheFirstElement) {
    const std::list<std::string> items{"a", "b", "c"};
    common_test::SeedGiving(Rt().Rand(), 0, 3, 2);
    EXPECT_EQ(ILinkedListExtension::RandomElement(items), "c");
}

TEST_F(ILinkedListExtensionTest, GetRandomAndRemoveRemovesTheFirstEqualValue) {
    std::list<std::string> items{"x", "y", "x"};
    // The draw selects the "x" at position 2, but removal goes by value and takes the equal one at
    // position 0. That leaves y, x and not x, y.
    common_test::SeedGiving(Rt().Rand(), 0, 3, 2);
    EXPECT_EQ(ILinkedListExtension::GetRandomAndRemove(items), "x");
    EXPECT_EQ(items, (std::list<std::string>{"y", "x"}));
}

TEST_F(ILinkedListExtensionTest, PicksFromAnEmptyListWarnAndGiveTheDefault) {
    std::list<std::string> empty;
    EXPECT_EQ(ILinkedListExtension::RandomElement(empty), "");
    EXPECT_EQ(ILinkedListExtension::GetRandomAndRemove(empty), "");
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "Trying to get random from empty collection!"),
              2);
}

TEST(QueueExtensionTest, ForEachWalksFrontToBackAndDequeuesNothing) {
    std::queue<int> queue;
    for (int i : {5, 6, 7}) {
        queue.push(i);
    }
    std::vector<int> seen;
    // A std::queue has no iterators, and popping the original to walk it would empty it, so size
    // and front are checked afterwards.
    QueueExtension::ForEach(queue, [&](int item) { seen.push_back(item); });
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.front(), 5);
}

}  // namespace
