/*
 * Turns a display mode into the spelling of its enumerator; the returned views point to string
 * literals, so they stay valid for the whole run.
 */
#include "gui/display_mode.h"

namespace Vessmark::Gui {

std::string_view NameOf(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::Persistent:
            return "Persistent";
        case DisplayMode::Screen:
            return "Screen";
        case DisplayMode::DialogAddFront:
            return "DialogAddFront";
        case DisplayMode::DialogCloseOthers:
            return "DialogCloseOthers";
        case DisplayMode::DialogHideScreen:
            return "DialogHideScreen";
        case DisplayMode::Dialog:
            return "Dialog";
    }
    // Reached only by a value outside 0 to 5, cast from an integer.
    return "Unknown";
}

}  // namespace Vessmark::Gui
