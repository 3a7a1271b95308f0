#pragma once

#include "gui/gui_controller.h"

// The cheats screen, as far as it exists yet: a controller MGui can show from "GuiPool" under its
// class name.
class CheatsScreen final : public Vessmark::Gui::GuiController {};
