#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Vessmark::Gui {

// The parameterless instance methods that scene data may name, per class: how an ActionEntry
// turns "a target and a method name" into an action. A class registers its own methods (private
// ones from inside the class); a name is looked up on the receiver's own class first, then on
// the registered classes it derives from. One per Runtime: runtime.Service<NamedActions>().
class NamedActions {
public:
    // Registering a name again for the same class replaces the method.
    template <class T>
    void Register(std::string name, void (T::*method)());

    // The method named `name` of the receiver's class bound to the receiver, or an empty
    // function when there is none. The action does nothing once the receiver is destroyed.
    std::function<void()> Bind(engine::Object& receiver, std::string_view name) const;

private:
    using Binder = std::function<std::function<void()>(engine::Object&)>;
    struct Entry {
        const std::type_info* type;
        std::string name;
        Binder bind;
    };
    void Put(const std::type_info& type, std::string name, Binder bind);

    std::vector<Entry> entries_;
};

template <class T>
void NamedActions::Register(std::string name, void (T::*method)()) {
    Put(typeid(T), std::move(name), [method](engine::Object& receiver) -> std::function<void()> {
        auto* typed = dynamic_cast<T*>(&receiver);
        if (typed == nullptr) {
            return {};
        }
        return [held = engine::Ref<T>(typed), method] {
            if (T* live = held.Get()) {
                (live->*method)();
            }
        };
    });
}

}  // namespace Vessmark::Gui
