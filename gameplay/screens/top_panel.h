#pragma once

#include "gui/gui_controller.h"

// The persistent top panel, as far as it exists yet: a controller MGui can show from "GuiPool"
// under its class name.
class TopPanel final : public Vessmark::Gui::GuiController {};
