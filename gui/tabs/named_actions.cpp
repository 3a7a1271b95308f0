/*
 * Keeps a flat list of binders keyed by class and name, which Bind searches in two passes, exact
 * class first.
 */
#include "gui/tabs/named_actions.h"

namespace Vessmark::Gui {

void NamedActions::Put(const std::type_info& type, std::string name, Binder bind) {
    for (Entry& entry : entries_) {
        // Compares the type_info objects, not their addresses, because one type may have several.
        if (*entry.type == type && entry.name == name) {
            entry.bind = std::move(bind);
            return;
        }
    }
    entries_.push_back({&type, std::move(name), std::move(bind)});
}

std::function<void()> NamedActions::Bind(engine::Object& receiver, std::string_view name) const {
    const std::type_info& type = typeid(receiver);
    for (const Entry& entry : entries_) {
        if (*entry.type == type && entry.name == name) {
            return entry.bind(receiver);
        }
    }
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            // A binder returns an empty function when the receiver is not of its class, so the
            // search goes on; among several matching bases the first registered wins.
            if (std::function<void()> action = entry.bind(receiver)) {
                return action;
            }
        }
    }
    return {};
}

}  // namespace Vessmark::Gui
