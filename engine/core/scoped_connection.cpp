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

ScopedConnection::ScopedConnection(detail::SignalBase& signal, ConnectionId id)
    : signal_(&signal), id_(id) {
    Link();
}

ScopedConnection::ScopedConnection(ScopedConnection&& other) noexcept {
    *this = std::move(other);
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    Disconnect();
    if (detail::SignalBase* signal = other.signal_) {
        id_ = other.Release();
        signal_ = signal;
        Link();
    }
    return *this;
}

void ScopedConnection::Disconnect() {
    if (signal_ == nullptr) {
        return;
    }
    detail::SignalBase& signal = *signal_;
    const ConnectionId id = Release();
    // Last: ending the connection destroys its handler, which may own this handle.
    signal.DisconnectById(id);
}

ConnectionId ScopedConnection::Release() {
    if (signal_ != nullptr) {
        Unlink();
        signal_ = nullptr;
    }
    return std::exchange(id_, 0);
}

void ScopedConnection::Link() {
    previous_ = nullptr;
    next_ = signal_->scoped_;
    if (next_ != nullptr) {
        next_->previous_ = this;
    }
    signal_->scoped_ = this;
}

void ScopedConnection::Unlink() {
    if (previous_ != nullptr) {
        previous_->next_ = next_;
    } else {
        signal_->scoped_ = next_;
    }
    if (next_ != nullptr) {
        next_->previous_ = previous_;
    }
    previous_ = nullptr;
    next_ = nullptr;
}

}  // namespace engine
