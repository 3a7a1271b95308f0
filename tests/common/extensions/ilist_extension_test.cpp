/*
 * Checks the helpers for indexable lists: loops whose action changes the list, access to the first
 * and last item, random picks and the shuffle. SeedGiving fixes the result of the next draw so
 * that a pick or swap can be predicted, while DrawsLike compares the state of the generator to
 * show which draws were made.
 */
#include "common/extensions/ilist_extension.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/extensions/engine_draws.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::IListExtension;

class IListExtensionTest : public testing_support::RuntimeFixture {};

TEST_F(IListExtensionTest, LoopsReadTheCountAgainBeforeEveryStep) {
    std::vector<int> growing{1, 2};
    std::vector<std::pair<int, int>> visited;
    IListExtension::For(growing, [&](int item, int index) {
        visited.emplace_back(item, index);
        // The item 1 adds 3 and 2 adds 4; those two add nothing, so the loop ends after four
        // visits. Without this bound every visit would append and the loop would not finish.
        if (item < 3) {
            growing.push_back(item + 2);
        }
    });
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));

    std::deque<int> shrinking{1, 2, 3, 4};
    std::vector<int> seen;
    IListExtension::ForEach(shrinking, [&](int item) {
        seen.push_back(item);
        // Each visit drops the last item. After two visits the size is 2 and the next index is 2,
        // so the loop stops with 3 and 4 unseen.
        shrinking.pop_back();
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(IListExtensionTest, AnActionThatGrowsTheListStillReadsItsElement) {
    std::vector<std::string> names{"a", "b"};
    std::vector<std::string> seen;
    IListExtension::ForEach(names, [&](const std::string& name) {
        if (names.size() < 64) {
            names.push_back(name + "+");  // reallocates the storage the element came from
        }
        // `name` is read after the append, so it must not refer into the vector's old storage; the
        // loop has to pass something that outlives the reallocation.
        seen.push_back(name);
    });
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "a");
    EXPECT_EQ(seen[1], "b");
}

TEST_F(IListExtensionTest, FirstLastAndRandomOfAnEmptyListThrowOutOfRange) {
    std::vector<int> empty;
    // These three throw because they have no element to return, whereas GetRandomAndRemove warns
    // and returns a default value.
    EXPECT_THROW(IListExtension::GetFirst(empty), std::out_of_range);
    EXPECT_THROW(IListExtension::GetLast(empty), std::out_of_range);
    EXPECT_THROW(IListExtension::RandomElement(empty), std::out_of_range);
    std::vector<int> items{4, 5, 6};
    EXPECT_EQ(IListExtension::GetFirst(items), 4);
    EXPECT_EQ(IListExtension::GetLast(items), 6);
}

TEST_F(IListExtensionTest, RandomElementIsTheOneAtTheDrawnIndex) {
    std::vector<std::string> names{"a", "b", "c"};
    common_test::SeedGiving(Rt().Rand(), 0, 3, 1);
    EXPECT_EQ(IListExtension::RandomElement(names), "b");
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(IListExtensionTest, GetRandomAndRemoveTakesTheDrawnElementOut) {
    // A unique_ptr cannot be copied, so this compiles only if the picked element is moved out of
    // the list.
    std::vector<std::unique_ptr<int>> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(std::make_unique<int>(i));
    }
    common_test::SeedGiving(Rt().Rand(), 0, 4, 2);
    const std::unique_ptr<int> picked = IListExtension::GetRandomAndRemove(items);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(*picked, 2);
    ASSERT_EQ(items.size(), 3u);
    // The gap is closed: the 3 that was at index 3 is now at index 2.
    EXPECT_EQ(*items[2], 3);
}

TEST_F(IListExtensionTest, GetRandomAndRemoveOfAnEmptyListWarnsAndGivesTheDefault) {
    std::vector<std::shared_ptr<int>> empty;
    EXPECT_EQ(IListExtension::GetRandomAndRemove(empty), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "Trying to get random from empty collection!"),
              1);
}

TEST_F(IListExtensionTest, ShuffleDrawsOncePerPositionButTheLast) {
    std::vector<int> none;
    std::vector<int> one{7};
    // The reference does nothing, so a list of no items, or of one, must leave the generator
    // exactly where the seed put it.
    EXPECT_TRUE(common_test::DrawsLike(
        Rt().Rand(), [&] { IListExtension::Shuffle(none); }, [] {}));
    EXPECT_TRUE(common_test::DrawsLike(
        Rt().Rand(), [&] { IListExtension::Shuffle(one); }, [] {}));
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> two{1, 2};
    EXPECT_TRUE(common_test::DrawsLike(
        Rt().Rand(), [&] { IListExtension::Shuffle(two); }, [&] { Rt().Rand().Range(0, 2); }));

    std::vector<int> three{1, 2, 3};
    EXPECT_TRUE(common_test::DrawsLike(
        Rt().Rand(), [&] { IListExtension::Shuffle(three); },
        [&] {
            // Position 0 draws from 0 to 2 and position 1 from 1 to 2; the last has no partner
            // left and draws nothing. Each range starts at the current position, so positions
            // already settled are not touched again.
            Rt().Rand().Range(0, 3);
            Rt().Rand().Range(1, 3);
        }));
}

TEST_F(IListExtensionTest, ShuffleSwapsWithTheDrawnPosition) {
    // A draw of 0 swaps the first item with itself and keeps {1, 2}; a draw of 1 gives {2, 1}.
    for (int drawn : {0, 1}) {
        std::vector<int> two{1, 2};
        common_test::SeedGiving(Rt().Rand(), 0, 2, drawn);
        IListExtension::Shuffle(two);
        EXPECT_EQ(two, (drawn == 0 ? std::vector<int>{1, 2} : std::vector<int>{2, 1}));
    }
}

}  // namespace
