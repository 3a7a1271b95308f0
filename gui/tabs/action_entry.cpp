/*
 * Resolves a receiver and a method name from scene data into a callable through the NamedActions
 * service.
 */
#include "gui/tabs/action_entry.h"

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"
#include "gui/tabs/named_actions.h"

namespace Vessmark::Gui {

void ActionEntry::Awake(engine::Runtime& runtime) {
    // Cleared first, so a repeated Awake that fails does not leave the earlier binding callable.
    _action = nullptr;
    engine::Object* receiver =
        _component ? static_cast<engine::Object*>(_component.Get()) : _target.Get();
    if (receiver == nullptr) {
        runtime.Log().Error(
            fmt::format("ActionEntry: no target for the method \"{0}\"; it is not bound", _method));
        return;
    }
    // An empty result means that the name is unknown for this receiver.
    _action = runtime.Service<NamedActions>().Bind(*receiver, _method);
    if (!_action) {
        runtime.Log().Error(fmt::format("ActionEntry: {0} has no action named \"{1}\"",
                                        engine::NamesOf(typeid(*receiver)).shortName, _method));
    }
}

}  // namespace Vessmark::Gui
