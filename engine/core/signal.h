#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// Identifies one connection of a Signal; 0 is never handed out.
using ConnectionId = std::uint64_t;

// A synchronous multicast callback list with snapshot semantics and no allocation per emit:
// a handler connected during an emit is first called by the next emit, and a handler
// disconnected during an emit is not called afterwards. Handlers live in a deque, which keeps
// them in place while others are appended during an emit; disconnected ones are swept once no
// emit is running.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    // Copies and moves start empty: connections belong to the original.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    ConnectionId Connect(Handler handler) {
        const ConnectionId id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        ++live_;
        return id;
    }

    void Disconnect(ConnectionId id) {
        for (Entry& entry : entries_) {
            if (entry.id == id) {
                entry.id = 0;
                --live_;
                Sweep();
                return;
            }
        }
    }

    void DisconnectAll() {
        for (Entry& entry : entries_) {
            entry.id = 0;
        }
        live_ = 0;
        Sweep();
    }

    bool Empty() const { return live_ == 0; }
    std::size_t Count() const { return live_; }

    void Emit(Args... args) {
        if (live_ == 0) {
            return;
        }
        const ConnectionId newestAtStart = lastId_;
        const std::size_t count = entries_.size();
        ++emitting_;
        try {
            for (std::size_t i = 0; i < count; ++i) {
                Entry& entry = entries_[i];
                if (entry.id != 0 && entry.id <= newestAtStart) {
                    entry.handler(args...);
                }
            }
        } catch (...) {
            --emitting_;
            Sweep();
            throw;
        }
        --emitting_;
        Sweep();
    }

private:
    struct Entry {
        ConnectionId id;
        Handler handler;
    };

    void Sweep() {
        if (emitting_ == 0 && live_ != entries_.size()) {
            std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
        }
    }

    std::deque<Entry> entries_;
    std::size_t live_ = 0;
    ConnectionId lastId_ = 0;
    int emitting_ = 0;
};

}  // namespace engine
