#pragma once

namespace engine {

// Library state owned by one live component, held behind a pointer so that the component's
// header never needs the library's types. A copy of the component (a template copy) starts
// without state, and assigning one component to another keeps each one's own state, so the
// component's copy operations can stay defaulted.
template <class T>
class PrivateState {
public:
    using Destroy = void (*)(T*);

    PrivateState() = default;
    PrivateState(const PrivateState&) {}
    PrivateState& operator=(const PrivateState&) { return *this; }
    ~PrivateState() { Reset(); }

    T* Get() const { return state_; }
    explicit operator bool() const { return state_ != nullptr; }

    void Reset(T* state = nullptr, Destroy destroy = nullptr) {
        if (state_ != nullptr) {
            destroy_(state_);
        }
        state_ = state;
        destroy_ = destroy;
    }

private:
    T* state_ = nullptr;
    Destroy destroy_ = nullptr;
};

}  // namespace engine
