/*
 * Pins down how the index-based walks over an observable collection behave, above all when the
 * callback removes items during the walk. Callbacks record what they are given, and the record is
 * compared with a sequence worked out by hand.
 */
#include "common/extensions/observable_collection_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::ObservableCollectionExtensions;
using Pairs = std::vector<std::pair<int, int>>;

class ObservableCollectionExtensionsTest : public testing_support::RuntimeFixture {};

TEST_F(ObservableCollectionExtensionsTest, ForEachReadsTheCountAgainBeforeEveryStep) {
    engine::rx::ObservableCollection<std::string> units(std::vector<std::string>{"a", "b", "c"});
    std::string seen;
    // Step 0 reads "a" and leaves {b, c}; step 1 reads "c" and leaves {c}; index 2 is then past
    // the count, so "b" is skipped.
    ObservableCollectionExtensions::ForEach(units, [&](const std::string& unit) {
        seen += unit;
        units.RemoveAt(0);
    });
    EXPECT_EQ(seen, "ac");
    EXPECT_EQ(units.Count(), 1u);
}

TEST_F(ObservableCollectionExtensionsTest, ForEachPairVisitsEveryPairInOrder) {
    engine::rx::ObservableCollection<int> four(std::vector<int>{0, 1, 2, 3});
    Pairs visited;
    ObservableCollectionExtensions::ForEachPair(four,
                                                [&](int a, int b) { visited.emplace_back(a, b); });
    EXPECT_EQ(visited, (Pairs{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));

    // With fewer than two items there is no pair, so the callback must not run.
    for (std::vector<int> few : {std::vector<int>{}, std::vector<int>{7}}) {
        engine::rx::ObservableCollection<int> collection(few);
        bool called = false;
        ObservableCollectionExtensions::ForEachPair(collection, [&](int, int) { called = true; });
        EXPECT_FALSE(called);
    }
}

TEST_F(ObservableCollectionExtensionsTest, ForEachPairFollowsACollectionThatShrinks) {
    engine::rx::ObservableCollection<int> items(std::vector<int>{0, 1, 2, 3});
    Pairs visited;
    ObservableCollectionExtensions::ForEachPair(items, [&](int a, int b) {
        visited.emplace_back(a, b);
        // Removing index 3 after the pair (0, 3) leaves {0, 1, 2}. The next outer step therefore
        // ends at (1, 2), and a length remembered from the start would read past the end.
        if (b == 3) {
            items.RemoveAt(3);
        }
    });
    EXPECT_EQ(visited, (Pairs{{0, 1}, {0, 2}, {0, 3}, {1, 2}}));
}

}  // namespace
