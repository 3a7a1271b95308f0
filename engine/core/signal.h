#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identifies one connection of a Signal; 0 is never handed out.
using ConnectionId = std::uint64_t;

// A synchronous multicast callback list. Emit walks a snapshot of the handlers taken when it
// starts, so connecting or disconnecting from inside a handler is safe: a handler connected during
// an emit is first called by the next emit, and a handler disconnected during an emit is not
// called afterwards even if it is still in the snapshot.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    ConnectionId Connect(Handler handler) {
        const ConnectionId id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }

    void Disconnect(ConnectionId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
        }
    }

    void DisconnectAll() { entries_.clear(); }

    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Emit(Args... args) {
        if (entries_.empty()) {
            return;
        }
        const ConnectionId newestAtStart = lastId_;
        std::vector<Entry> snapshot = entries_;
        for (Entry& entry : snapshot) {
            if (entry.id > newestAtStart || !IsConnected(entry.id)) {
                continue;
            }
            entry.handler(args...);
        }
    }

private:
    struct Entry {
        ConnectionId id;
        Handler handler;
    };

    bool IsConnected(ConnectionId id) const {
        for (const Entry& entry : entries_) {
            if (entry.id == id) {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> entries_;
    ConnectionId lastId_ = 0;
};

}  // namespace engine
