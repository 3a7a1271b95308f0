#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/managers/prohibited_callbacks.h"

namespace RxECS::Core {

// Which of the engine's eight lifecycle and update callbacks a class declares itself.
//
// The framework bases make those callbacks private and final, so a subclass that overrides one
// does not compile. What remains is a member function of the same name with other parameters,
// which hides the base's; this finds it at compile time. The base befriends this class, so
// `&T::name` is well-formed exactly when the name still means the base's callback or a public
// member of T or of a class between the base and T. An ill-formed lookup therefore means T
// declares the name in a way that cannot be named from here: privately, protectedly or as an
// overload set. So all of T's own instance member functions of these names are seen; static
// ones are not (they are no instance methods), and a non-public one declared by a class between
// the framework base and T is reported as T's.
class ProhibitedCallbacks {
public:
    struct Declared {
        std::array<std::string_view, 8> names{};
        std::size_t count = 0;
    };

    template <class T>
    static constexpr Declared DeclaredBy() {
        Declared declared;
        const auto note = [&declared](bool found, std::string_view name) {
            if (found) {
                declared.names[declared.count++] = name;
            }
        };
        note(DeclaresOnObjectCreated<T>(), "OnObjectCreated");
        note(DeclaresOnObjectFirstFrame<T>(), "OnObjectFirstFrame");
        note(DeclaresOnObjectEnabled<T>(), "OnObjectEnabled");
        note(DeclaresOnObjectDisabled<T>(), "OnObjectDisabled");
        note(DeclaresOnObjectDestroyed<T>(), "OnObjectDestroyed");
        note(DeclaresOnObjectUpdate<T>(), "OnObjectUpdate");
        note(DeclaresOnObjectLateUpdate<T>(), "OnObjectLateUpdate");
        note(DeclaresOnObjectPhysicsStep<T>(), "OnObjectPhysicsStep");
        return declared;
    }

private:
#define RXECS_OWN_CALLBACK_QUERY(name)                                         \
    template <class T>                                                         \
    static constexpr bool Declares##name() {                                   \
        if constexpr (requires { &T::name; }) {                                \
            return Vessmark::Common::detail::IsOwnMemberFunction<T>(&T::name); \
        } else {                                                               \
            return true;                                                       \
        }                                                                      \
    }
    RXECS_OWN_CALLBACK_QUERY(OnObjectCreated)
    RXECS_OWN_CALLBACK_QUERY(OnObjectFirstFrame)
    RXECS_OWN_CALLBACK_QUERY(OnObjectEnabled)
    RXECS_OWN_CALLBACK_QUERY(OnObjectDisabled)
    RXECS_OWN_CALLBACK_QUERY(OnObjectDestroyed)
    RXECS_OWN_CALLBACK_QUERY(OnObjectUpdate)
    RXECS_OWN_CALLBACK_QUERY(OnObjectLateUpdate)
    RXECS_OWN_CALLBACK_QUERY(OnObjectPhysicsStep)
#undef RXECS_OWN_CALLBACK_QUERY
};

}  // namespace RxECS::Core
