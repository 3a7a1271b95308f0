#pragma once

#include "gui/gui_controller.h"

// The developer panel, as far as it exists yet: a controller MGui can show from "GuiPool" under its
// class name.
class DevPanel final : public Vessmark::Gui::GuiController {};
