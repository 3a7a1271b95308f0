#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/updates/update_handler.h"
#include "engine/rx/handler_errors.h"

namespace Vessmark::Common {

// The handlers of one dispatcher event, called in the order they were added. A handler equal to
// one already listed is not added again, so it is never called twice per dispatch; the check is
// a hash look-up, so adding or removing n handlers costs O(n) in all.
//
// A dispatch reaches the handlers listed when it starts: one added meanwhile waits for the next
// dispatch, one removed meanwhile is still called by this one (and by no later one). A handler
// whose object has been destroyed is skipped, even when that happened during the dispatch.
// Handlers may add, remove or dispatch from inside their call; an exception from one is logged
// and the dispatch goes on. In steady state nothing is allocated: removed entries leave holes
// that are closed when no dispatch runs.
template <class... Args>
class UpdateEvent {
public:
    using Handler = UpdateHandler<Args...>;

    // False when an equal handler is already listed.
    bool Add(const Handler& handler) {
        if (!handler.IsSet() || places_.contains(handler)) {
            return false;
        }
        places_.emplace(handler, entries_.size());
        entries_.push_back({handler, kListed});
        return true;
    }

    // False when no equal handler is listed.
    bool Remove(const Handler& handler) {
        const auto found = places_.find(handler);
        if (found == places_.end()) {
            return false;
        }
        entries_[found->second].removedAfterDispatch = dispatchesStarted_;
        places_.erase(found);
        ++holes_;
        if (dispatching_ == 0 && holes_ > places_.size()) {
            CloseHoles();
        }
        return true;
    }

    void Dispatch(Args... args) {
        if (dispatching_ == 0 && holes_ > 0) {
            CloseHoles();
        }
        const std::uint64_t dispatch = ++dispatchesStarted_;
        const std::size_t count = entries_.size();
        ++dispatching_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{dispatching_};
        for (std::size_t i = 0; i < count; ++i) {
            // Read anew each time: a handler may have added entries and moved the storage
            // (Invoke reads nothing of the entry once the call has begun).
            const Entry& entry = entries_[i];
            if (entry.removedAfterDispatch == kListed || entry.removedAfterDispatch >= dispatch) {
                try {
                    entry.handler.Invoke(args...);
                } catch (...) {
                    engine::rx::ReportUnhandled(std::current_exception());
                }
            }
        }
    }

    std::size_t Count() const { return places_.size(); }
    bool Contains(const Handler& handler) const { return places_.contains(handler); }

private:
    // A listed entry's removal mark; a removed one holds the number of the last dispatch that
    // had started when it was removed, so that dispatch still calls it.
    static constexpr std::uint64_t kListed = UINT64_MAX;

    struct Entry {
        Handler handler;
        std::uint64_t removedAfterDispatch;
    };

    void CloseHoles() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].removedAfterDispatch != kListed) {
                continue;
            }
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
                places_[entries_[kept].handler] = kept;
            }
            ++kept;
        }
        entries_.resize(kept);
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::unordered_map<Handler, std::size_t, typename Handler::Hash> places_;
    std::size_t holes_ = 0;
    std::uint64_t dispatchesStarted_ = 0;
    int dispatching_ = 0;
};

}  // namespace Vessmark::Common
