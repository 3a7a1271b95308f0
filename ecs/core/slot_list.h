#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace RxECS::Core {

// A place in a SlotList; kNoPlace names none.
using SlotPlace = std::uint32_t;
inline constexpr SlotPlace kNoPlace = UINT32_MAX;

// A list whose entries keep their places: Add takes the place most recently freed, or appends,
// and returns it; Remove frees a place. Enumeration follows the places, so it is insertion
// order with freed places reused. Whoever adds an entry keeps its place to reach or remove it
// in constant time, so the hot paths need no lookup and, once grown, no allocation.
//
// Enumeration re-reads the list at every step: entries removed meanwhile are skipped, entries
// added meanwhile are visited when they land behind the cursor, so hooks that change the list
// while it is walked do no harm.
template <class T>
class SlotList {
public:
    using Place = SlotPlace;

    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        Iterator() = default;
        Iterator(const SlotList* list, std::size_t place) : list_(list), place_(place) { Settle(); }

        const T& operator*() const { return *list_->slots_[place_]; }
        Iterator& operator++() {
            ++place_;
            Settle();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Every iterator that has run off the end equals end(), however the list grew.
        bool operator==(const Iterator& other) const {
            if (AtEnd() || other.AtEnd()) {
                return AtEnd() && other.AtEnd();
            }
            return place_ == other.place_;
        }

    private:
        bool AtEnd() const { return list_ == nullptr || place_ >= list_->slots_.size(); }
        void Settle() {
            while (!AtEnd() && !list_->slots_[place_]) {
                ++place_;
            }
        }

        const SlotList* list_ = nullptr;
        std::size_t place_ = 0;
    };

    Iterator begin() const { return Iterator(this, 0); }
    // A sentinel: the walk ends at the end of the list as it is then.
    Iterator end() const { return Iterator(); }

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    Place Add(T value) {
        Place place;
        if (!freePlaces_.empty()) {
            place = freePlaces_.back();
            freePlaces_.pop_back();
        } else {
            place = static_cast<Place>(slots_.size());
            slots_.emplace_back();
        }
        slots_[place].emplace(std::move(value));
        ++size_;
        return place;
    }

    // The entry at a place that holds one.
    T& At(Place place) { return *slots_[place]; }
    const T& At(Place place) const { return *slots_[place]; }

    // Frees the place and hands the entry over; a place without an entry gives a default one.
    T Remove(Place place) {
        if (place >= slots_.size() || !slots_[place]) {
            return T{};
        }
        T removed = std::move(*slots_[place]);
        slots_[place].reset();
        freePlaces_.push_back(place);
        --size_;
        return removed;
    }

    // Linear searches; for small lists and checks, not for hot paths.
    template <class Predicate>
    Place FindPlace(Predicate&& matches) const {
        for (std::size_t place = 0; place < slots_.size(); ++place) {
            if (slots_[place] && matches(*slots_[place])) {
                return static_cast<Place>(place);
            }
        }
        return kNoPlace;
    }
    bool Contains(const T& value) const {
        return FindPlace([&value](const T& entry) { return entry == value; }) != kNoPlace;
    }

    // Empties the list and keeps its storage.
    void Clear() {
        slots_.clear();
        freePlaces_.clear();
        size_ = 0;
    }

private:
    std::vector<std::optional<T>> slots_;
    std::vector<Place> freePlaces_;
    std::size_t size_ = 0;
};

}  // namespace RxECS::Core
