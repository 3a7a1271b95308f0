#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Vessmark::Common {

// A callback that calls one member function on one object, comparable by (object id, member
// function): two handlers made from the same object and method are equal, so a list can refuse
// the second. It holds its object weakly: once the object is destroyed the handler reads as dead
// and is not called.
template <class... Args>
class UpdateHandler {
public:
    UpdateHandler() = default;

    // The handler that calls `(target.*Method)(args...)`.
    template <auto Method, class C>
    static UpdateHandler Of(C& target) {
        UpdateHandler handler;
        handler.target_ = engine::Ref<engine::Object>(static_cast<engine::Object&>(target));
        handler.targetId_ = target.InstanceId();
        handler.call_ = &Call<Method, C>;
        return handler;
    }

    // Calls the method when the object is alive; false when it was not. Nothing of the handler
    // is read once the call has begun, so the call may move or destroy the handler.
    bool Invoke(Args... args) const {
        engine::Object* target = target_.Get();
        if (target == nullptr) {
            return false;
        }
        call_(*target, args...);
        return true;
    }

    bool IsSet() const { return call_ != nullptr; }
    friend bool operator==(const UpdateHandler& a, const UpdateHandler& b) {
        return a.targetId_ == b.targetId_ && a.call_ == b.call_;
    }

    struct Hash {
        std::size_t operator()(const UpdateHandler& handler) const {
            return std::hash<int>()(handler.targetId_) * 31u ^
                   std::hash<CallFunction>()(handler.call_);
        }
    };

private:
    using CallFunction = void (*)(engine::Object&, Args...);

    // One function per (class, method): its address tells the methods apart.
    template <auto Method, class C>
    static void Call(engine::Object& target, Args... args) {
        (static_cast<C&>(target).*Method)(args...);
    }

    engine::Ref<engine::Object> target_;
    int targetId_ = 0;
    CallFunction call_ = nullptr;
};

}  // namespace Vessmark::Common
