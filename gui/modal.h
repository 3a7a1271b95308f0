#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable_group.h"

namespace Vessmark::Gui {

class GuiControllerBase;
class MGui;

// The click blocker directly beneath the top dialog: a click on it closes that dialog, unless
// the dialog is modal. It listens to the click of the Button on its own object (the full-screen
// target of the "Modal" template).
class Modal final : public engine::Behaviour {
public:
    void Init(MGui& mGui, GuiControllerBase* dialogController);
    GuiControllerBase* Dialog() const;
    // A blocker bound to no dialog ignores the click.
    void OnClicked();

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    engine::Ref<MGui> _mGui;
    engine::Ref<GuiControllerBase> _dialogController;
    engine::rx::DisposableGroup clickBinding_;
};

}  // namespace Vessmark::Gui
