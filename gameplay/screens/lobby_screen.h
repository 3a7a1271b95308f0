#pragma once

#include "gui/gui_controller.h"

// The lobby screen, as far as it exists yet: a controller MGui can show from "GuiPool" under its
// class name.
class LobbyScreen final : public Vessmark::Gui::GuiController {};
