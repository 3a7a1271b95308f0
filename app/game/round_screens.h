#pragma once

#include "gui/gui_type.h"

// The screen classes the round flow shows or spares. They are the game screens', which build
// on this layer, so the scene hands their run-time types over like any other reference
// (GuiType::Of<GameScreen>()). A screen left unset is reported by an error line when the flow
// needs it and the rest of the step goes on.
struct RoundScreens {
    Vessmark::Gui::GuiType gameScreen;
    Vessmark::Gui::GuiType gameEndScreen;
    Vessmark::Gui::GuiType cheatsScreen;
    Vessmark::Gui::GuiType topPanel;
};
