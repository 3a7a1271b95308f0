#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace Vessmark::Common::detail {

// Managers take part in the lifecycle through ManagerInitialization and OnManagerDisable only.
// Manager<T> makes the five engine callbacks final, so overriding one does not compile; what
// remains is a member function of the same name that the manager class declares itself (with
// other parameters, hiding the base's), which is found here at compile time.
//
// Seen: public and protected member functions declared by T itself. Not seen: private ones,
// and names that T overloads (their address has no single type). Declarations inherited from a
// base of T are not looked at, by design.

template <class MemberPointer>
struct DeclaringClass {
    using type = void;
};
template <class Member, class Class>
struct DeclaringClass<Member Class::*> {
    using type = Class;
};

template <class T, class MemberPointer>
constexpr bool IsOwnMemberFunction(MemberPointer) {
    return std::is_member_function_pointer_v<MemberPointer> &&
           std::is_same_v<typename DeclaringClass<MemberPointer>::type, T>;
}

// `Scope` is a class through which the name is looked up; Scope::name has the type of the class
// that declares it, so comparing that class with T tells an own declaration from an inherited
// one. A scope derived from T can name T's protected members as well.
#define VESSMARK_OWN_CALLBACK_QUERY(Scope, T, name)      \
    static constexpr bool Declares##name() {             \
        if constexpr (requires { &Scope::name; }) {      \
            return IsOwnMemberFunction<T>(&Scope::name); \
        } else {                                         \
            return false;                                \
        }                                                \
    }
#define VESSMARK_OWN_CALLBACK_QUERIES(Scope, T)               \
    VESSMARK_OWN_CALLBACK_QUERY(Scope, T, OnObjectCreated)    \
    VESSMARK_OWN_CALLBACK_QUERY(Scope, T, OnObjectFirstFrame) \
    VESSMARK_OWN_CALLBACK_QUERY(Scope, T, OnObjectEnabled)    \
    VESSMARK_OWN_CALLBACK_QUERY(Scope, T, OnObjectDisabled)   \
    VESSMARK_OWN_CALLBACK_QUERY(Scope, T, OnObjectDestroyed)

template <class T>
struct DerivedCallbackProbe : T {
    VESSMARK_OWN_CALLBACK_QUERIES(DerivedCallbackProbe, T)
};

// For a final T, which cannot be derived from: its public members only.
template <class T>
struct PublicCallbackProbe {
    VESSMARK_OWN_CALLBACK_QUERIES(T, T)
};

#undef VESSMARK_OWN_CALLBACK_QUERIES
#undef VESSMARK_OWN_CALLBACK_QUERY

// Writes one error line for each lifecycle callback that the manager class T declares itself.
template <class T>
void ReportProhibitedCallbacks(engine::Logger& log) {
    using Probe =
        std::conditional_t<std::is_final_v<T>, PublicCallbackProbe<T>, DerivedCallbackProbe<T>>;
    struct Check {
        bool declared;
        std::string_view methodName;
    };
    constexpr Check checks[] = {
        {Probe::DeclaresOnObjectCreated(), "OnObjectCreated"},
        {Probe::DeclaresOnObjectFirstFrame(), "OnObjectFirstFrame"},
        {Probe::DeclaresOnObjectEnabled(), "OnObjectEnabled"},
        {Probe::DeclaresOnObjectDisabled(), "OnObjectDisabled"},
        {Probe::DeclaresOnObjectDestroyed(), "OnObjectDestroyed"},
    };
    for (const Check& check : checks) {
        if (check.declared) {
            log.Format(engine::LogType::Error,
                       "[Manager]: Prohibited method declared! Manager = {0}; methodName = {1}",
                       engine::QualifiedTypeName<T>(), check.methodName);
        }
    }
}

}  // namespace Vessmark::Common::detail
