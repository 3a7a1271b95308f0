/*
 * Runs DecideDrop over a table of dropped and target cells and prints the row's text when an
 * outcome differs. An empty target takes the item, equal items below the maximum merge, and the
 * remaining rows send the item back.
 */
#include <gtest/gtest.h>

#include "gameplay/grid/merge_rule.h"

namespace {

constexpr EWeaponType M = EWeaponType::melee;
constexpr EWeaponType R = EWeaponType::range;
constexpr EWeaponType N = EWeaponType::none;

TEST(MergeRuleTest, DropOutcomes) {
    struct Case {
        const char* what;
        DroppedCell from;
        // Level 0 marks an empty target whatever its type, so {M, 0} accepts a range item of level
        // 4.
        DroppedCell target;
        bool sameCell;
        DropOutcome expected;
    };
    // With 5 as the maximum, two items of level 4 merge and two of level 5 return.
    constexpr int kMax = 5;
    const Case cases[] = {
        {"empty target: move", {M, 2}, {N, 0}, false, DropOutcome::Move},
        {"empty target still typed: move", {R, 4}, {M, 0}, false, DropOutcome::Move},
        {"different type, same level", {M, 2}, {R, 2}, false, DropOutcome::Return},
        {"same type, different level", {M, 2}, {M, 3}, false, DropOutcome::Return},
        {"its own cell", {M, 2}, {M, 2}, true, DropOutcome::Return},
        {"both at the maximum level", {M, kMax}, {M, kMax}, false, DropOutcome::Return},
        {"equal items below the maximum", {M, 2}, {M, 2}, false, DropOutcome::Merge},
        {"equal items one below the maximum",
         {R, kMax - 1},
         {R, kMax - 1},
         false,
         DropOutcome::Merge},
        {"equal level 1 items", {R, 1}, {R, 1}, false, DropOutcome::Merge},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecideDrop(c.from, c.target, c.sameCell, kMax), c.expected) << c.what;
    }
}

}  // namespace
