#pragma once

#include <functional>
#include <utility>

#include "engine/core/callback_list.h"
#include "engine/core/scoped_connection.h"

namespace engine {

// A synchronous multicast callback list with the snapshot rule of CallbackList and no
// allocation per emit: a handler connected during an emit is first called by the next emit,
// and a handler disconnected during an emit is not called afterwards. An exception from a
// handler ends the emit and reaches the caller of Emit.
//
// Connect's id is for a connection that lasts as long as the signal or is ended by id;
// ConnectScoped's handle ends the connection when it goes, and may outlive the signal.
template <class... Args>
class Signal final : public detail::SignalBase {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    // Copies start empty: connections belong to the original.
    Signal(const Signal&) : SignalBase() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() = default;

    ConnectionId Connect(Handler handler) { return handlers_.Add(std::move(handler)); }
    ScopedConnection ConnectScoped(Handler handler) {
        return ScopedConnection(*this, Connect(std::move(handler)));
    }

    void Disconnect(ConnectionId id) { handlers_.Remove(id); }
    void DisconnectAll() { handlers_.Clear(); }

    bool Empty() const { return handlers_.Empty(); }
    std::size_t Count() const { return handlers_.Count(); }

    void Emit(Args... args) {
        handlers_.ForEach([&](const Handler& handler) { handler(args...); });
    }

private:
    void DisconnectById(ConnectionId id) override { Disconnect(id); }

    CallbackList<Handler> handlers_;
};

}  // namespace engine
