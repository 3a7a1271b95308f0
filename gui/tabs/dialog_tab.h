#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace Vessmark::Gui {

// One tab of a dialog's tab bar: a selected and a deselected view and a button. A tab that is
// switched off is deselected, its deselected view is greyed (GuiEffect::Desaturate with the tab
// as owner, text colours darkened) and its button is not clickable; switched on again, the grey
// goes and the button is clickable.
class DialogTab : public engine::Behaviour {
public:
    const std::string& Id() const { return _id; }
    engine::ui::Button* Button() const;

    virtual bool Selected() const { return _selected; }
    // Shows the selected view and hides the deselected one when true, the reverse when false;
    // the button is left as it is.
    virtual void SetSelected(bool selected);
    // Whether the tab is switched on (not the behaviour's own enabled flag).
    virtual bool TabEnabled() const { return _enabled; }
    virtual void SetTabEnabled(bool enabled);

    std::string _id;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _selectedView;
    engine::Ref<engine::SceneObject> _deselectedView;

private:
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace Vessmark::Gui
