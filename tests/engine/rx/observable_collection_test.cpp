/*
 * Checks an observable list by writing each reported change as a line of text and comparing the
 * whole transcript with the edits made. The log subscribes to the collection's streams when it is
 * built, so it must exist before the first edit that is to be seen. Contents and transcript are
 * checked separately, because an edit could change the items properly and still be reported
 * wrongly, or the reverse.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/observable_collection.h"
#include "tests/support/runtime_fixture.h"

namespace {

namespace rx = engine::rx;
using rx::ObservableCollection;

using ObservableCollectionTest = testing_support::RuntimeFixture;

// Every change as one line of text, in the order the streams fired.
class ChangeLog {
public:
    // The handlers capture this and their handles are dropped, so the log must not be copied or
    // moved, nor be gone while the collection still reports changes. Subscribing writes nothing by
    // itself, not even a starting count.
    explicit ChangeLog(const ObservableCollection<std::string>& items) {
        items.Additions().Subscribe([this](const rx::CollectionAdd<std::string>& e) {
            lines.push_back("add " + std::to_string(e.index) + " " + e.value);
        });
        items.Removals().Subscribe([this](const rx::CollectionRemove<std::string>& e) {
            lines.push_back("remove " + std::to_string(e.index) + " " + e.value);
        });
        items.Replacements().Subscribe([this](const rx::CollectionReplace<std::string>& e) {
            lines.push_back("replace " + std::to_string(e.index) + " " + e.oldValue + ">" +
                            e.newValue);
        });
        items.Moves().Subscribe([this](const rx::CollectionMove<std::string>& e) {
            lines.push_back("move " + std::to_string(e.oldIndex) + ">" +
                            std::to_string(e.newIndex) + " " + e.value);
        });
        items.Resets().Subscribe([this](rx::Unit) { lines.push_back("reset"); });
        items.CountChanges().Subscribe(
            [this](std::size_t count) { lines.push_back("count " + std::to_string(count)); });
    }
    std::vector<std::string> lines;
};

TEST_F(ObservableCollectionTest, EachChangeIsMadeAndThenReported) {
    ObservableCollection<std::string> items;
    ChangeLog log(items);
    items.Add("a");
    items.Add("b");
    items.Insert(0, "c");
    items.Replace(2, "B");
    // Traced from the start: a, b becomes c, a, b after the insert and c, a, B after the
    // replacement. The move takes c to the end, giving a, B, c, so a is then removed at index 0.
    items.Move(0, 2);
    EXPECT_TRUE(items.Remove("a"));
    EXPECT_FALSE(items.Remove("missing"));
    EXPECT_EQ(items.Items(), (std::vector<std::string>{"B", "c"}));
    items.Clear();
    // Clearing an empty collection reports a reset again but no count, because the count was 0
    // before and after.
    items.Clear();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"add 0 a", "count 1", "add 1 b", "count 2", "add 0 c",
                                        "count 3", "replace 2 b>B", "move 0>2 c", "remove 0 a",
                                        "count 2", "reset", "count 0", "reset"}));
}

TEST_F(ObservableCollectionTest, AnIndexOutOfRangeThrowsAndChangesNothing) {
    ObservableCollection<std::string> items(std::vector<std::string>{"a"});
    ChangeLog log(items);
    // The single item sits at index 0, so an insert at 2 would leave a gap, and 1 names no item
    // for the calls below.
    EXPECT_THROW(items.Insert(2, "x"), std::out_of_range);
    EXPECT_THROW(items.RemoveAt(1), std::out_of_range);
    EXPECT_THROW(items.Replace(1, "x"), std::out_of_range);
    // The source index is valid here; the target alone is enough to make the move throw.
    EXPECT_THROW(items.Move(0, 1), std::out_of_range);
    EXPECT_THROW(items[1], std::out_of_range);
    EXPECT_EQ(items.Items(), std::vector<std::string>{"a"});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ObservableCollectionTest, ACopyTakesTheItemsAndAssignmentReportsAReset) {
    ObservableCollection<std::string> original(std::vector<std::string>{"a", "b"});
    ChangeLog originalLog(original);
    ObservableCollection<std::string> copy = original;
    // The copy has its own items and none of the subscribers, so this edit leaves both the
    // original and its log untouched.
    copy.Add("c");
    EXPECT_EQ(original.Count(), 2u);
    EXPECT_TRUE(originalLog.lines.empty());

    original = copy;
    EXPECT_EQ(original.Count(), 3u);
    // Assignment replaces the contents in one go: a single reset and the new count, not an
    // addition for each item. The original's subscribers stay through it.
    EXPECT_EQ(originalLog.lines, (std::vector<std::string>{"reset", "count 3"}));
}

}  // namespace
