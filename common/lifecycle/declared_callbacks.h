#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Vessmark::Common {

// The engine's lifecycle and update callbacks (see engine::Behaviour).
enum class LifecycleCallback : std::uint8_t {
    Created,
    Enabled,
    FirstFrame,
    PhysicsStep,
    Update,
    LateUpdate,
    Disabled,
    Destroyed,
};

// The method names of the callbacks found declared, in the order they were asked for.
template <std::size_t N>
class DeclaredCallbackNames {
public:
    constexpr void Add(std::string_view name) { names_[count_++] = name; }
    constexpr const std::string_view* begin() const { return names_.data(); }
    constexpr const std::string_view* end() const { return names_.data() + count_; }

private:
    std::array<std::string_view, N> names_{};
    std::size_t count_ = 0;
};

// Which of a framework's callbacks a class T declares itself, found at compile time.
//
// The framework base makes the callbacks it keeps for itself private and final, so a subclass
// that overrides one does not compile. What remains is a member function of the same name with
// other parameters, which hides the base's. The base befriends this class, so `&T::name` is
// well-formed exactly when the name still means the base's callback or a public member of T or
// of a class between the base and T, and its type then names the declaring class. An ill-formed
// `&T::name` therefore means T declares the name in a way that cannot be named from here:
// privately, protectedly or as an overload set.
//
// Seen: every instance member function of those names that T declares itself, of any access,
// overloaded or not. Not seen: a public one declared by a class between the framework base and
// T (by design, only T's own declarations count), and public static member functions. Reported
// as T's: a non-public or overloaded declaration of a class between the base and T, and any
// other non-public or overloaded member of such a name (static functions included), since the
// lookup cannot tell them apart from T's own methods.
//
// A framework base declares `friend class Vessmark::Common::DeclaredCallbacks;` (qualified, so
// that it names this class from any namespace), and the framework lists the callbacks that its
// base makes final, in the order its lines are written:
// `static constexpr std::array kKeptCallbacks{LifecycleCallback::Created, ...};`. A callback
// that the base leaves overridable does not belong in the list: a subclass's override of it
// would be reported.
class DeclaredCallbacks {
public:
    template <class T, std::size_t N>
    static constexpr DeclaredCallbackNames<N> Of(const std::array<LifecycleCallback, N>& kept) {
        DeclaredCallbackNames<N> declared;
        for (LifecycleCallback callback : kept) {
            if (const Finding finding = Find<T>(callback); finding.declared) {
                declared.Add(finding.methodName);
            }
        }
        return declared;
    }

private:
    struct Finding {
        std::string_view methodName;
        bool declared = false;
    };

    template <class T, class Member, class Class>
    static constexpr bool IsOwnMemberFunction(Member Class::*) {
        return std::is_function_v<Member> && std::is_same_v<Class, T>;
    }
    template <class T, class Pointer>
    static constexpr bool IsOwnMemberFunction(Pointer) {
        return false;
    }

#define VESSMARK_FIND_DECLARED_CALLBACK(name)                 \
    template <class T>                                        \
    static constexpr Finding Find##name() {                   \
        if constexpr (requires { &T::name; }) {               \
            return {#name, IsOwnMemberFunction<T>(&T::name)}; \
        } else {                                              \
            return {#name, true};                             \
        }                                                     \
    }
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectCreated)
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectEnabled)
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectFirstFrame)
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectPhysicsStep)
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectUpdate)
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectLateUpdate)
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectDisabled)
    VESSMARK_FIND_DECLARED_CALLBACK(OnObjectDestroyed)
#undef VESSMARK_FIND_DECLARED_CALLBACK

    template <class T>
    static constexpr Finding Find(LifecycleCallback callback) {
        switch (callback) {
            case LifecycleCallback::Created:
                return FindOnObjectCreated<T>();
            case LifecycleCallback::Enabled:
                return FindOnObjectEnabled<T>();
            case LifecycleCallback::FirstFrame:
                return FindOnObjectFirstFrame<T>();
            case LifecycleCallback::PhysicsStep:
                return FindOnObjectPhysicsStep<T>();
            case LifecycleCallback::Update:
                return FindOnObjectUpdate<T>();
            case LifecycleCallback::LateUpdate:
                return FindOnObjectLateUpdate<T>();
            case LifecycleCallback::Disabled:
                return FindOnObjectDisabled<T>();
            case LifecycleCallback::Destroyed:
                return FindOnObjectDestroyed<T>();
        }
        return {};
    }
};

}  // namespace Vessmark::Common
