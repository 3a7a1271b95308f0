/*
 * Checks ForEach, GetRandomElement and the two containment helpers on several kinds of container.
 * GetRandomElement counts the sequence in one pass, draws a position from zero up to that count,
 * and walks to it in a second pass. The tests therefore use SeedGiving with the same range to fix
 * the draw, and DrawsLike to show how far the generator was advanced.
 */
#include "common/extensions/ienumerable_extension.h"

#include <gtest/gtest.h>

#include <forward_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/extensions/rxecs_extensions.h"
#include "tests/common/extensions/engine_draws.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::IEnumerableExtension;

class IEnumerableExtensionTest : public testing_support::RuntimeFixture {};

// A multi-pass sequence that is one element shorter each time it is walked.
class ShrinkingSequence {
public:
    explicit ShrinkingSequence(int length) : length_(length) {}
    auto begin() const { return items_.begin(); }
    // Each call gives the end for the current length and then lowers it, so the first walk sees
    // ten items and the next nine. A walk must call end() just once, and `length_` is mutable
    // because end() is const.
    auto end() const { return std::next(items_.begin(), length_--); }

private:
    // Ten items, so a starting length above 10 would place end() beyond the storage.
    std::vector<int> items_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    mutable int length_;
};

TEST_F(IEnumerableExtensionTest, ForEachVisitsInOrderAndLetsAFailureThrough) {
    // A std::map is ordered by key, so 1 is visited before 2 and the text is "ab" although 2 is
    // listed first.
    const std::map<int, std::string> pairs{{2, "b"}, {1, "a"}};
    std::string visited;
    IEnumerableExtension::ForEach(pairs, [&](const auto& pair) { visited += pair.second; });
    EXPECT_EQ(visited, "ab");

    std::vector<int> seen;
    const std::vector<int> items{1, 2, 3};
    EXPECT_THROW(IEnumerableExtension::ForEach(items,
                                               [&](int item) {
                                                   seen.push_back(item);
                                                   if (item == 2) {
                                                       throw std::runtime_error("stop");
                                                   }
                                               }),
                 std::runtime_error);
    // The item 2 is recorded before the throw, and 3 is not reached because the exception ends the
    // loop.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(IEnumerableExtensionTest, RandomElementOfOneIsThatElementAfterOneDraw) {
    // A forward_list has no size(), so its length can only be found by walking it.
    const std::forward_list<std::string> one{"only"};
    std::string picked;
    // A draw is made even when there is only one choice. Skipping it would shift the later results
    // obtained from the same seed.
    EXPECT_TRUE(common_test::DrawsLike(
        Rt().Rand(), [&] { picked = IEnumerableExtension::GetRandomElement(one); },
        [&] { Rt().Rand().Range(0, 1); }));
    EXPECT_EQ(picked, "only");
}

TEST_F(IEnumerableExtensionTest, RandomElementIsTheOneAtTheDrawnPosition) {
    const std::set<int> values{10, 20, 30, 40};
    // A draw of 2 from the four positions 0 to 3 selects the third item in sorted order, 30.
    common_test::SeedGiving(Rt().Rand(), 0, 4, 2);
    EXPECT_EQ(IEnumerableExtension::GetRandomElement(values), 30);
    std::vector<int> mutableValues{1, 2, 3};
    common_test::SeedGiving(Rt().Rand(), 0, 3, 0);
    // A mutable sequence yields a reference, so the assignment changes the vector itself.
    IEnumerableExtension::GetRandomElement(mutableValues) = 7;
    EXPECT_EQ(mutableValues.front(), 7);
}

TEST_F(IEnumerableExtensionTest, RandomElementOfNothingLogsAndThrowsOutOfRange) {
    const std::vector<int> empty;
    EXPECT_THROW(IEnumerableExtension::GetRandomElement(empty), std::out_of_range);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "Couldn't get random element. Source IEnumerable is empty."),
              1);
}

TEST_F(IEnumerableExtensionTest, ASequenceThatShrinksBetweenThePassesLogsAndThrows) {
    ShrinkingSequence shrinking(10);
    // The first pass counts 10; the second has 9, so a draw of 9 runs past its end.
    common_test::SeedGiving(Rt().Rand(), 0, 10, 9);
    EXPECT_THROW(IEnumerableExtension::GetRandomElement(shrinking), std::runtime_error);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Couldn't get random element. Reason = unknown."),
              1);
}

TEST_F(IEnumerableExtensionTest, ContainsAllAndAnyItems) {
    const std::vector<int> source{1, 2, 3};
    const std::set<int> sourceSet{1, 2, 3};
    const std::vector<int> empty;
    struct Case {
        std::vector<int> target;
        bool all;
        bool any;
    };
    // An empty target lacks nothing from the source but shares nothing with it either, so the
    // first row expects true for all and false for any.
    const Case cases[] = {
        {{}, true, false},
        {{1, 3}, true, true},
        {{3, 4}, false, true},
        {{4, 5}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IEnumerableExtension::ContainsAllItems(source, c.target), c.all);
        EXPECT_EQ(IEnumerableExtension::ContainsAnyItems(source, c.target), c.any);
        EXPECT_EQ(IEnumerableExtension::ContainsAllItems(sourceSet, c.target), c.all);
        EXPECT_EQ(IEnumerableExtension::ContainsAnyItems(sourceSet, c.target), c.any);
    }
    EXPECT_FALSE(IEnumerableExtension::ContainsAllItems(empty, source));
}

static_assert(std::is_same_v<RxECS::Extensions::IEnumerableExtension, IEnumerableExtension>,
              "the entity framework uses the same helper under its own name");

}  // namespace
