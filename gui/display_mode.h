#pragma once

#include <cstdint>
#include <string_view>

namespace Vessmark::Gui {

// How a controller enters the GUI stack, and what that does to the controllers already there.
//   Persistent         added on top; never hidden by other shows
//   Screen             closes every shown screen first; goes beneath the first persistent entry
//   DialogAddFront     added on top; hides the dialogs already shown
//   DialogCloseOthers  added on top; hides, then closes the other dialogs
//   DialogHideScreen   hides every screen first; added on top; hides the dialogs already shown
//   Dialog             added on top; the other dialogs stay as they are
// The dialog modes (2 to 5) give the controller its own canvas and bring the modal blocker.
enum class DisplayMode : std::int32_t {
    Persistent = 0,
    Screen = 1,
    DialogAddFront = 2,
    DialogCloseOthers = 3,
    DialogHideScreen = 4,
    Dialog = 5,
};

constexpr bool IsDialogMode(DisplayMode mode) {
    return mode != DisplayMode::Persistent && mode != DisplayMode::Screen;
}

std::string_view NameOf(DisplayMode mode);

}  // namespace Vessmark::Gui
