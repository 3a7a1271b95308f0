/*
 * Holds one count on a state for as long as the pointer is non-null: copies add a count, moves
 * hand theirs over and destruction gives it back.
 */
#pragma once

#include <type_traits>
#include <utility>

namespace engine::detail {

// An owning pointer to a reference-counted state (AddRef/Release); main thread only, so the
// count is a plain integer.
template <class S>
class StateRef {
public:
    StateRef() = default;
    explicit StateRef(S* state) : state_(state) {
        if (state_ != nullptr) {
            state_->AddRef();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, S*>>>
    StateRef(const StateRef<U>& other) : StateRef(other.Get()) {}
    StateRef(const StateRef& other) : StateRef(other.state_) {}
    StateRef(StateRef&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    // The argument is already a copy or a moved-in pointer, so the swap leaves the old state in it
    // to be released. Copying a handle onto itself takes a count of 1 to 2 and back to 1.
    StateRef& operator=(StateRef other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~StateRef() {
        if (state_ != nullptr) {
            state_->Release();
        }
    }

    S* Get() const { return state_; }
    S* operator->() const { return state_; }
    S& operator*() const { return *state_; }
    explicit operator bool() const { return state_ != nullptr; }

private:
    S* state_ = nullptr;
};

}  // namespace engine::detail
