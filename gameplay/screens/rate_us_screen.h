#pragma once

#include "gui/gui_controller.h"

// The rate-us dialog, as far as it exists yet: a controller MGui can show from "GuiPool" under its
// class name.
class RateUsScreen final : public Vessmark::Gui::GuiController {};
