#pragma once

#include "app/data/m_data.h"

// The player's sound and vibration switches, which MSound and MVibrations follow, are kept by
// the player data manager with the rest of the saved settings.
using PlayerSettings = MData;
