#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Component;
class Object;
class Runtime;
}  // namespace engine

namespace Vessmark::Gui {

class DialogTab;

// A parameterless action named in scene data: a method of `_component`, else of `_target`,
// found through the Runtime's NamedActions.
struct ActionEntry {
    engine::Ref<engine::Object> _target;
    std::string _method;
    // The names offered in the editor; not used at run time.
    std::vector<std::string> _candidates;
    engine::Ref<engine::Component> _component;

    // Binds the action; a receiver that is missing, or a name its class does not have, leaves
    // it empty after an error line.
    void Awake(engine::Runtime& runtime);
    // Empty when binding failed or has not run.
    const std::function<void()>& Action() const { return _action; }

private:
    std::function<void()> _action;
};

// A tab of a DialogTabsManager and the action its selection runs.
struct TabCallbackEntry {
    engine::Ref<DialogTab> Tab;
    ActionEntry _callback;

    void Awake(engine::Runtime& runtime) { _callback.Awake(runtime); }
    const std::function<void()>& Callback() const { return _callback.Action(); }
};

}  // namespace Vessmark::Gui
