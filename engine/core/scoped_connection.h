#pragma once

#include <cstdint>

namespace engine {

// Identifies one connection of a Signal; 0 is never handed out.
using ConnectionId = std::uint64_t;

class ScopedConnection;

namespace detail {

// What every Signal shares with the scoped connections made to it: it ends a connection by id,
// and when it goes it tells the scoped connections still pointing at it.
class SignalBase {
public:
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

protected:
    SignalBase() = default;
    ~SignalBase();

    virtual void DisconnectById(ConnectionId id) = 0;

private:
    friend class engine::ScopedConnection;

    ScopedConnection* scoped_ = nullptr;
};

}  // namespace detail

// Owns one connection of a Signal and ends it when destroyed or reassigned. It may outlive the
// signal: once the signal is gone it does nothing. Move-only; a default one holds nothing.
class [[nodiscard]] ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(ScopedConnection&& other) noexcept { Take(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            Take(other);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (signal_ != nullptr) {
            DisconnectNow();
        }
    }
    // False once this handle ended the connection, let it go, or its signal is gone.
    bool Holds() const { return signal_ != nullptr; }
    // Lets the connection go without ending it, for a caller that ends it by id later (while
    // the signal lives) or never.
    ConnectionId Release() {
        if (signal_ != nullptr) {
            Unlink();
            signal_ = nullptr;
        }
        const ConnectionId id = id_;
        id_ = 0;
        return id;
    }

private:
    template <class...>
    friend class Signal;
    friend class detail::SignalBase;

    ScopedConnection(detail::SignalBase& signal, ConnectionId id) : signal_(&signal), id_(id) {
        Link();
    }

    // Moves the connection of `other`, which must hold none of this handle's, into this one.
    void Take(ScopedConnection& other) {
        if (detail::SignalBase* signal = other.signal_) {
            id_ = other.Release();
            signal_ = signal;
            Link();
        }
    }
    void DisconnectNow();
    void Link();
    void Unlink();

    detail::SignalBase* signal_ = nullptr;
    ConnectionId id_ = 0;
    // The other scoped connections of the same signal.
    ScopedConnection* previous_ = nullptr;
    ScopedConnection* next_ = nullptr;
};

inline void ScopedConnection::Unlink() {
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
