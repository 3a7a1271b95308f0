#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The callbacks of a multicast source (a Signal, the observers of a subject or value), called
// in the order they were added, under one snapshot rule:
// - a walk reaches the entries present when it starts: one added meanwhile is first reached by
//   the next walk that starts after it was added (a nested walk included);
// - an entry removed meanwhile is not reached any more, not even by the walk under way.
//
// Entries never move while a walk runs, so a callback may add or remove entries, or start
// another walk, from inside its own call. They sit in segments that double in size and are
// never reallocated; the first two live inside the list, so a list of one or two callbacks
// allocates nothing of its own. A removed entry is only marked while a walk runs and is
// destroyed when the outermost walk ends; with no walk running it is destroyed at once. A slot
// is destroyed while the list still counts as walking, because that may run code that adds to
// or removes from the list.
template <class Slot>
class CallbackList {
public:
    using Id = std::uint64_t;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Ids start at 1 and only grow, so 0 never names an entry and an id is never reused.
    Id Add(Slot slot) {
        if (size_ == Capacity()) {
            if (depth_ == 0 && live_ < size_) {
                CloseGaps();
            } else {
                Grow();
            }
        }
        const Id id = ++lastId_;
        Entry& entry = At(size_);
        entry.id = id;
        entry.slot = std::move(slot);
        ++size_;
        ++live_;
        return id;
    }

    // False when `id` names no live entry.
    bool Remove(Id id) {
        Entry* entry = Find(id);
        if (entry == nullptr) {
            return false;
        }
        MarkDead(*entry);
        if (depth_ == 0) {
            WalkGuard settle(*this);
            Drop(*entry);
        }
        return true;
    }

    void Clear() {
        RemoveEach([](Slot&) {});
    }

    // Calls `visit(slot)` for each entry live when the call starts, in order. A `visit` that
    // returns bool stops the walk by returning false. An exception from `visit` ends the walk
    // and goes on to the caller.
    template <class Visit>
    void ForEach(Visit&& visit) {
        if (live_ == 0) {
            return;
        }
        WalkGuard walk(*this);
        Walk(size_, [&visit](Entry& entry) {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, Slot&>, bool>) {
                return !IsLive(entry) || visit(entry.slot);
            } else {
                if (IsLive(entry)) {
                    visit(entry.slot);
                }
                return true;
            }
        });
    }

    // Removes each entry live when the call starts and then calls `visit(slot)` with it, in
    // order: for endings, which a callback receives at most once.
    template <class Visit>
    void RemoveEach(Visit&& visit) {
        WalkGuard walk(*this);
        Walk(size_, [this, &visit](Entry& entry) {
            if (IsLive(entry)) {
                MarkDead(entry);
                visit(entry.slot);
            }
            return true;
        });
    }

    std::size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }
    bool Walking() const { return depth_ > 0; }

private:
    // A removed entry keeps its id, with these bits set, so the entries stay sorted by id.
    static constexpr Id kRemoved = Id{1} << 63;
    // Set once the removed entry's slot is destroyed.
    static constexpr Id kDropped = Id{1} << 62;
    static constexpr Id kIdBits = kDropped - 1;
    static constexpr std::size_t kInline = 2;
    // Room for the segments of up to 32 entries at the first growth.
    static constexpr std::size_t kFirstSegments = 4;

    struct Entry {
        Id id = 0;
        Slot slot{};
    };

    // Counts as a walk; the outermost one settles the list when it ends.
    class WalkGuard {
    public:
        explicit WalkGuard(CallbackList& list) : list_(list) { ++list_.depth_; }
        ~WalkGuard() {
            // With nothing removed there is nothing to settle.
            if (list_.depth_ == 1 && list_.live_ != list_.size_) {
                list_.Settle();
            }
            --list_.depth_;
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        CallbackList& list_;
    };

    static bool IsLive(const Entry& entry) { return (entry.id & kRemoved) == 0; }

    void MarkDead(Entry& entry) {
        entry.id |= kRemoved;
        --live_;
        ++undropped_;
    }

    // Segment k (after the inline one) holds places [2 << k, 4 << k).
    Entry& At(std::size_t place) {
        if (place < kInline) {
            return inline_[place];
        }
        const int segment = std::bit_width(place) - 2;
        return segments_[static_cast<std::size_t>(segment)][place - (kInline << segment)];
    }

    // Calls `step(entry)` for places [0, count) a segment at a time, while it returns true.
    // Segments may be added meanwhile; those holding the places walked stay where they are.
    template <class Step>
    void Walk(std::size_t count, Step&& step) {
        Entry* segment = inline_;
        std::size_t start = 0;
        std::size_t length = kInline;
        for (std::size_t index = 0;;) {
            const std::size_t end = std::min(count, start + length);
            for (Entry *entry = segment, *last = segment + (end - start); entry != last; ++entry) {
                if (!step(*entry)) {
                    return;
                }
            }
            if (end == count) {
                return;
            }
            segment = segments_[index++].get();
            start += length;
            length = start;
        }
    }

    std::size_t Capacity() const { return kInline << segments_.size(); }

    void Grow() {
        if (segments_.empty()) {
            segments_.reserve(kFirstSegments);
        }
        segments_.push_back(std::make_unique<Entry[]>(Capacity()));
    }

    Entry* Find(Id id) {
        // The newest entry first: a subscription is often ended soon after it was made.
        if (size_ > 0 && At(size_ - 1).id == id) {
            return &At(size_ - 1);
        }
        std::size_t low = 0;
        std::size_t high = size_;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if ((At(middle).id & kIdBits) < id) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        if (low == size_ || At(low).id != id) {
            return nullptr;
        }
        return &At(low);
    }

    // Destroys a removed entry's slot, moved out first so that the code its destruction runs
    // finds the list in order.
    void Drop(Entry& entry) {
        entry.id |= kDropped;
        --undropped_;
        [[maybe_unused]] Slot dropped = std::exchange(entry.slot, Slot{});
    }

    // At the end of the outermost walk: destroys the slots of the entries removed meanwhile
    // (which may remove more, hence the loop), then closes the gaps once they outnumber the
    // live entries, so that a removal costs no shuffle and a walk skips at most one gap per
    // live entry. Gaps are also closed before the list would grow. Closing them runs no code.
    // Kept out of line, so that a walk that removed nothing ends in a compare.
    [[gnu::noinline]] void Settle() {
        while (undropped_ > 0) {
            for (std::size_t i = 0; i < size_; ++i) {
                Entry& entry = At(i);
                if (!IsLive(entry) && (entry.id & kDropped) == 0) {
                    Drop(entry);
                }
            }
        }
        // Removed entries at the end go at once, which keeps a list whose newest entry comes
        // and goes from ever growing.
        while (size_ > 0 && !IsLive(At(size_ - 1))) {
            --size_;
        }
        if (size_ - live_ > live_) {
            CloseGaps();
        }
    }

    void CloseGaps() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            Entry& entry = At(i);
            if (!IsLive(entry)) {
                continue;
            }
            if (kept != i) {
                At(kept) = std::move(entry);
                entry.slot = Slot{};
            }
            ++kept;
        }
        size_ = kept;
    }

    Entry inline_[kInline];
    std::vector<std::unique_ptr<Entry[]>> segments_;
    std::size_t size_ = 0;
    std::size_t live_ = 0;
    std::size_t undropped_ = 0;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
