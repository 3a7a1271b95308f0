#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/type_name.h"

namespace engine {

namespace detail {

template <class Method>
struct MethodClass;
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...)> {
    using type = C;
};
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...) const> {
    using type = C;
};

// One address per member function: two listeners bound to the same method of the same object
// compare equal whatever the lambda wrapping the call.
template <auto Method>
inline constexpr char kMethodTag = 0;

std::uint64_t NextLambdaToken();

}  // namespace detail

template <class Signature>
class Listener;

// A callable that compares equal to another bound to the same object and member function, so a
// list can remove "that listener" again and print who listens. Each lambda wrapped with
// FromCallable gets a token of its own: it equals only its own copies. Bind members with
// MB_LISTENER, which also records the method's name.
template <class... Args>
class Listener<void(Args...)> {
public:
    Listener() = default;

    template <auto Method, class C>
    static Listener Member(C& object, std::string_view methodName) {
        using Declaring = typename detail::MethodClass<decltype(Method)>::type;
        Listener listener;
        listener.call_ = [&object](Args... args) { (object.*Method)(std::forward<Args>(args)...); };
        listener.target_ = &object;
        listener.key_ = reinterpret_cast<std::uintptr_t>(&detail::kMethodTag<Method>);
        listener.declaringType_ = QualifiedTypeName<Declaring>();
        listener.methodName_ = methodName;
        return listener;
    }

    template <class Callable>
    static Listener FromCallable(Callable callable) {
        Listener listener;
        listener.call_ = std::move(callable);
        listener.key_ = static_cast<std::uintptr_t>(detail::NextLambdaToken());
        listener.declaringType_ = "lambda";
        listener.methodName_ = "#";
        listener.methodName_ += std::to_string(listener.key_);
        return listener;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

    std::string_view DeclaringType() const { return declaringType_; }
    std::string_view MethodName() const { return methodName_; }
    const void* Target() const { return target_; }

    // Lambda tokens are small counters and method tags are addresses, and only member listeners
    // have a target, so the two kinds never compare equal.
    friend bool operator==(const Listener& a, const Listener& b) {
        return a.target_ == b.target_ && a.key_ == b.key_;
    }

private:
    std::function<void(Args...)> call_;
    const void* target_ = nullptr;
    std::uintptr_t key_ = 0;
    std::string_view declaringType_;
    std::string methodName_;
};

// An ordered multicast of listeners: the same listener added twice is called twice; removing
// takes its last registration away. Invoking calls a snapshot of the list in order, so a
// listener may add or remove listeners from inside its call; an exception from a listener ends
// the invocation and reaches the caller.
template <class Signature>
class ListenerList;

template <class... Args>
class ListenerList<void(Args...)> {
public:
    using Item = Listener<void(Args...)>;

    void Add(Item listener) { items_.push_back(std::move(listener)); }
    // False when the listener is not in the list.
    bool Remove(const Item& listener) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (*it == listener) {
                items_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const std::vector<Item>& Items() const { return items_; }

    // Each listener receives its own copy of the arguments.
    void Invoke(const Args&... args) const {
        if (items_.empty()) {
            return;
        }
        const std::vector<Item> snapshot = items_;
        for (const Item& item : snapshot) {
            item(Args(args)...);
        }
    }

private:
    std::vector<Item> items_;
};

}  // namespace engine

// A comparable listener of the given signature for `object`'s member function `Class::method`,
// named after it: MB_LISTENER(void(Task*), *this, TaskQueue, OnTaskComplete).
#define MB_LISTENER(Signature, object, Class, method) \
    ::engine::Listener<Signature>::template Member<&Class::method>((object), #method)
