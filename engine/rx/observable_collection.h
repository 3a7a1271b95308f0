/*
 * Wraps a vector and announces each edit through the Subject for that kind of edit. A mutator
 * changes the items, fires its event and, where the size can change, calls ReportCount with the
 * size to compare against. Add goes through Insert and Remove through RemoveAt, so they raise the
 * same events. Handlers run inside the mutator: they see the edited list and may edit it again
 * before the call returns.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine::rx {

// `index` is the item's position once inserted; items from there on have moved up by one.
template <class T>
struct CollectionAdd {
    std::size_t index;
    T value;
};

// `index` is where the item stood before it was taken out.
template <class T>
struct CollectionRemove {
    std::size_t index;
    T value;
};

template <class T>
struct CollectionReplace {
    std::size_t index;
    T oldValue;
    T newValue;
};

// `newIndex` is the item's position in the finished list, after its removal from `oldIndex` has
// shifted the others.
template <class T>
struct CollectionMove {
    std::size_t oldIndex;
    std::size_t newIndex;
    T value;
};

// A list that reports its changes as streams: each change is made first, then its stream fires,
// then CountChanges if the count moved. An index out of range throws std::out_of_range and
// changes nothing. A copy takes the items, not the subscribers.
template <class T>
class ObservableCollection {
public:
    ObservableCollection() = default;
    explicit ObservableCollection(std::vector<T> items) : items_(std::move(items)) {}
    // Declaring the copy operations leaves the class without implicit moves, so moving a
    // collection copies its items too.
    ObservableCollection(const ObservableCollection& other) : items_(other.items_) {}
    // Takes the other's items as a reset.
    ObservableCollection& operator=(const ObservableCollection& other) {
        if (this != &other) {
            const std::size_t countBefore = items_.size();
            items_ = other.items_;
            // Fires even when both lists hold equal items; only the count report depends on a
            // difference.
            resets_.OnNext(Unit{});
            ReportCount(countBefore);
        }
        return *this;
    }

    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // Goes through at(), so a bad index throws instead of reading past the end.
    const T& operator[](std::size_t index) const { return items_.at(index); }
    const std::vector<T>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool Contains(const T& value) const {
        return std::find(items_.begin(), items_.end(), value) != items_.end();
    }
    // The index of the first equal item, or Count() when there is none.
    std::size_t IndexOf(const T& value) const {
        return static_cast<std::size_t>(std::find(items_.begin(), items_.end(), value) -
                                        items_.begin());
    }

    void Add(T value) { Insert(items_.size(), std::move(value)); }

    void Insert(std::size_t index, T value) {
        // One more than the size, because inserting at the end is allowed: with 3 items, indexes 0
        // to 3 pass.
        CheckIndex(index, items_.size() + 1, "Insert");
        // Inserts a copy, which leaves `value` free to be moved into the event.
        items_.insert(items_.begin() + Offset(index), value);
        additions_.OnNext({index, std::move(value)});
        ReportCount(items_.size() - 1);
    }

    void RemoveAt(std::size_t index) {
        CheckIndex(index, items_.size(), "RemoveAt");
        // Moved out before the erase so that the event can carry the item; the emptied slot is
        // erased next.
        T removed = std::move(items_[index]);
        items_.erase(items_.begin() + Offset(index));
        removals_.OnNext({index, std::move(removed)});
        ReportCount(items_.size() + 1);
    }

    // Removes the first equal item; false when there is none.
    bool Remove(const T& value) {
        const std::size_t index = IndexOf(value);
        if (index == items_.size()) {
            return false;
        }
        // `value` may refer to an item of this very list, so it must not be read after this call.
        RemoveAt(index);
        return true;
    }

    // Fires even when the new value equals the old one. The size stays the same, so there is no
    // count report.
    void Replace(std::size_t index, T value) {
        CheckIndex(index, items_.size(), "Replace");
        T old = std::exchange(items_[index], value);
        replacements_.OnNext({index, std::move(old), std::move(value)});
    }

    void Move(std::size_t oldIndex, std::size_t newIndex) {
        CheckIndex(oldIndex, items_.size(), "Move");
        // Both indexes are checked before the first edit, so a bad `newIndex` leaves the list
        // untouched.
        CheckIndex(newIndex, items_.size(), "Move");
        T value = std::move(items_[oldIndex]);
        items_.erase(items_.begin() + Offset(oldIndex));
        // The index applies to the list without the item: Move(0, 2) on A B C D leaves B C D, then
        // gives B C A D, with A at 2.
        items_.insert(items_.begin() + Offset(newIndex), value);
        moves_.OnNext({oldIndex, newIndex, std::move(value)});
    }

    void Clear() {
        const std::size_t countBefore = items_.size();
        items_.clear();
        // Clearing an empty list still fires a reset, but ReportCount then compares 0 with 0 and
        // stays silent.
        resets_.OnNext(Unit{});
        ReportCount(countBefore);
    }

    Observable<CollectionAdd<T>> Additions() const { return additions_.AsObservable(); }
    Observable<CollectionRemove<T>> Removals() const { return removals_.AsObservable(); }
    Observable<CollectionReplace<T>> Replacements() const { return replacements_.AsObservable(); }
    Observable<CollectionMove<T>> Moves() const { return moves_.AsObservable(); }
    Observable<Unit> Resets() const { return resets_.AsObservable(); }
    Observable<std::size_t> CountChanges() const { return countChanges_.AsObservable(); }

private:
    static std::ptrdiff_t Offset(std::size_t index) { return static_cast<std::ptrdiff_t>(index); }

    // `limit` is exclusive. A negative number passed as an index arrives as a huge unsigned one
    // and fails the same test.
    static void CheckIndex(std::size_t index, std::size_t limit, const char* operation) {
        if (index >= limit) {
            throw std::out_of_range(std::string("ObservableCollection::") + operation + ": index " +
                                    std::to_string(index) + " is outside [0, " +
                                    std::to_string(limit) + ")");
        }
    }

    void ReportCount(std::size_t countBefore) {
        if (items_.size() != countBefore) {
            countChanges_.OnNext(items_.size());
        }
    }

    std::vector<T> items_;
    Subject<CollectionAdd<T>> additions_;
    Subject<CollectionRemove<T>> removals_;
    Subject<CollectionReplace<T>> replacements_;
    Subject<CollectionMove<T>> moves_;
    Subject<Unit> resets_;
    Subject<std::size_t> countChanges_;
};

}  // namespace engine::rx
