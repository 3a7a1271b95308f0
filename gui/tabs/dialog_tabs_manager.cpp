/*
 * Turns button clicks and Init calls into a change of selection. Creation binds the entries'
 * actions and subscribes to the buttons; both routes then meet in OnTabSelected, which updates the
 * buttons, then the views, then runs the action. _selectedTabIndx is what keeps a repeated
 * selection from running the action twice.
 */
#include "gui/tabs/dialog_tabs_manager.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "gui/tabs/dialog_tab.h"

namespace Vessmark::Gui {

void DialogTabsManager::OnObjectCreated() {
    for (TabCallbackEntry& entry : _tabCallbacks) {
        entry.Awake(OwningRuntime());
        DialogTab* tab = entry.Tab.Get();
        engine::ui::Button* button = tab != nullptr ? tab->Button() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // The handler keeps a Ref instead of the tab pointer, so a click that arrives after the
        // object is destroyed finds null and selects nothing.
        engine::Ref<engine::SceneObject> tabObject = &tab->Owner();
        clickBindings_.Add(button->OnClickAsObservable().Subscribe([this, tabObject](auto) {
            if (engine::SceneObject* object = tabObject.Get()) {
                OnTabSelected(object);
            }
        }));
    }
}

void DialogTabsManager::OnObjectDestroyed() {
    clickBindings_.Dispose();
}

void DialogTabsManager::Init(int tabIndx) {
    if (tabIndx < 0 || static_cast<std::size_t>(tabIndx) >= _tabCallbacks.size()) {
        OwningRuntime().Log().Error(fmt::format(
            "DialogTabsManager on \"{0}\": there is no tab {1} among {2}; nothing is selected",
            Owner().Name(), tabIndx, _tabCallbacks.size()));
        return;
    }
    // Without this reset, Init(1) while tab 1 is selected would stop at the equality check in
    // OnTabSelected and not run the action again.
    _selectedTabIndx = -1;
    if (DialogTab* tab = _tabCallbacks[static_cast<std::size_t>(tabIndx)].Tab.Get()) {
        OnTabSelected(&tab->Owner());
    }
}

void DialogTabsManager::OnTabSelected(engine::Object* selectedTab) {
    const auto* selectedObject = dynamic_cast<const engine::SceneObject*>(selectedTab);
    int newIndex = -1;
    for (std::size_t i = 0; i < _tabCallbacks.size(); ++i) {
        DialogTab* tab = _tabCallbacks[i].Tab.Get();
        if (tab == nullptr) {
            continue;
        }
        const bool isSelected = selectedObject != nullptr && &tab->Owner() == selectedObject;
        // Buttons are set before the early return below, so selecting the current tab again still
        // picks up changed TabEnabled values.
        if (engine::ui::Button* button = tab->Button()) {
            button->SetInteractable(!isSelected && tab->TabEnabled());
        }
        if (isSelected) {
            newIndex = static_cast<int>(i);
        }
    }
    if (newIndex == -1 || newIndex == _selectedTabIndx) {
        return;
    }
    for (const TabCallbackEntry& entry : _tabCallbacks) {
        if (DialogTab* tab = entry.Tab.Get()) {
            tab->SetSelected(&tab->Owner() == selectedObject);
        }
    }
    // Stored before the action runs: an action that asks for SelectedTab gets the new index, and
    // one that selects this same tab again returns early.
    _selectedTabIndx = newIndex;
    if (const auto& action = _tabCallbacks[static_cast<std::size_t>(newIndex)].Callback()) {
        action();
    }
}

std::vector<DialogTab*> DialogTabsManager::Tabs() const {
    std::vector<DialogTab*> tabs;
    tabs.reserve(_tabCallbacks.size());
    for (const TabCallbackEntry& entry : _tabCallbacks) {
        // An entry without a tab yields a null pointer, so positions here match the indices Init
        // takes.
        tabs.push_back(entry.Tab.Get());
    }
    return tabs;
}

}  // namespace Vessmark::Gui
