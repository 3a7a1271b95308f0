#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/rx/disposable_group.h"
#include "gui/tabs/action_entry.h"

namespace engine {
class Object;
}

namespace Vessmark::Gui {

class DialogTab;

// A dialog's tab bar. Selecting a tab makes it the only selected one and its button the only
// one not clickable (besides the switched-off tabs'), and runs its entry's action once per change
// of selection. When created, it binds every entry's action in list order and has each tab's
// button call OnTabSelected with the tab's object.
class DialogTabsManager final : public engine::Behaviour {
public:
    // Clears the selection, then selects the tab at tabIndx. An index outside the list is
    // refused with an error line and changes nothing; an entry without a tab does nothing.
    void Init(int tabIndx);
    // What a tab's button calls with the tab's object. An object that is none of the tabs only
    // updates the buttons (every enabled tab clickable) and keeps the selection.
    void OnTabSelected(engine::Object* selectedTab);
    // -1 when none is selected.
    int SelectedTab() const { return _selectedTabIndx; }
    std::vector<DialogTab*> Tabs() const;

    std::vector<TabCallbackEntry> _tabCallbacks;

protected:
    void OnObjectCreated() override;
    void OnObjectDestroyed() override;

private:
    int _selectedTabIndx = -1;
    engine::rx::DisposableGroup clickBindings_;
};

}  // namespace Vessmark::Gui
