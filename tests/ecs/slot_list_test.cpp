/*
 * Checks SlotList with plain integers: Add returns a place, Remove takes that place back, and
 * freed places are reused last freed first. Enumeration goes by place, not by age of entry. The
 * list must also allow additions, removals and clearing while a range-for walks it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ecs/core/slot_list.h"

namespace {

using RxECS::Core::kNoPlace;
using RxECS::Core::SlotList;
using ::testing::ElementsAre;

std::vector<int> Entries(const SlotList<int>& list) {
    return {list.begin(), list.end()};
}

TEST(SlotListTest, EnumerationFollowsPlacesAndAdditionsReuseTheLastFreedPlace) {
    SlotList<int> list;
    std::vector<SlotList<int>::Place> places;
    for (int value : {10, 20, 30, 40}) {
        places.push_back(list.Add(value));
    }
    EXPECT_EQ(list.Remove(places[1]), 20);
    EXPECT_EQ(list.Remove(places[2]), 30);
    // Removing from a free place must not free it twice; otherwise 50 and 60 would both be given
    // place 2.
    EXPECT_EQ(list.Remove(places[2]), 0) << "a free place gives a default entry";
    EXPECT_EQ(list.Add(50), places[2]);
    EXPECT_EQ(list.Add(60), places[1]);
    list.Add(70);
    EXPECT_THAT(Entries(list), ElementsAre(10, 60, 50, 40, 70));
    EXPECT_EQ(list.Size(), 5u);
    EXPECT_TRUE(list.Contains(60));
    EXPECT_FALSE(list.Contains(20));
    EXPECT_EQ(list.FindPlace([](int value) { return value > 45; }), places[1]);
    EXPECT_EQ(list.FindPlace([](int value) { return value > 99; }), kNoPlace);

    // Clearing also resets the numbering, so the next addition gets place 0.
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Add(1), 0u);
    EXPECT_THAT(Entries(list), ElementsAre(1));
}

TEST(SlotListTest, WalkToleratesChangesMadeDuringIt) {
    SlotList<int> list;
    std::vector<SlotList<int>::Place> places;
    for (int value = 0; value < 8; ++value) {
        places.push_back(list.Add(value));
    }
    std::vector<int> seen;
    for (int value : list) {
        seen.push_back(value);
        if (value == 2) {
            list.Remove(places[3]);
            list.Remove(places[1]);
            for (int added = 100; added < 140; ++added) {
                list.Add(added);
            }
        }
    }
    // 100 took the place of 1, behind the cursor; 101 the place of 3, ahead of it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 3), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 100), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 101), 1);
    // Of the initial eight only 3 is missed, since 1 was seen before its removal, giving 7. Of the
    // forty added, 100 lies behind the cursor, leaving 39.
    EXPECT_EQ(seen.size(), 7u + 39u);

    seen.clear();
    for (int value : list) {
        seen.push_back(value);
        list.Clear();
    }
    EXPECT_EQ(seen.size(), 1u) << "a list emptied during the walk ends it";
}

}  // namespace
