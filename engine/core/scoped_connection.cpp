#include "engine/core/scoped_connection.h"

#include <utility>

namespace engine {

namespace detail {

SignalBase::~SignalBase() {
    for (ScopedConnection* connection = scoped_; connection != nullptr;) {
        ScopedConnection* next = connection->next_;
        connection->signal_ = nullptr;
        connection->previous_ = nullptr;
        connection->next_ = nullptr;
        connection = next;
    }
}

}  // namespace detail

void ScopedConnection::DisconnectNow() {
    detail::SignalBase& signal = *signal_;
    const ConnectionId id = Release();
    // Last: ending the connection destroys its handler, which may own this handle.
    signal.DisconnectById(id);
}

// Out of line: inlined into a function that returns a new handle, the compiler takes the
// handle for a local that dangles.
void ScopedConnection::Link() {
    previous_ = nullptr;
    next_ = signal_->scoped_;
    if (next_ != nullptr) {
        next_->previous_ = this;
    }
    signal_->scoped_ = this;
}

}  // namespace engine
