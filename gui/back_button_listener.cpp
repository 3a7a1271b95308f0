/*
 * Polls the back key once per object update and emits OnBackButton; DisableProcessing is tested
 * first, so the key isn't even queried while it is set.
 */
#include "gui/back_button_listener.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace Vessmark::Gui {

void BackButtonListener::OnObjectUpdate() {
    if (!DisableProcessing &&
        OwningRuntime().Service<engine::input::Input>().KeyDown(engine::input::Key::Back)) {
        OnBackButton.Emit();
    }
}

}  // namespace Vessmark::Gui
