#pragma once

#include <optional>

#include "app/look/color_schemes_config.h"

namespace engine {
class Random;
}

// Where the choice of colour schemes stands between level loads.
struct ColorSchemeProgress {
    int _currentSchemeIndex = 0;
    // Rounds ended since the last change (RandomEveryXCompletedLevels).
    int _completedLevelInterval = 0;
    // A change is due at the next level load (RandomEveryXCompletedLevels).
    bool _updateSchemeOnProgress = false;
};

// The index of the scheme for a level under ChangeWithLevelProgression: (level / interval)
// modulo the count, never negative; an interval of 0 gives 0. `schemeCount` is at least 1.
int SchemeIndexForLevel(int level, int interval, int schemeCount);

// The scheme to show after a level has loaded, or none when the current one stays; updates
// `progress`. `schemeCount` is at least 1.
std::optional<int> ChooseSchemeOnLevelLoad(ColorSchemeProgress& progress,
                                           ColorSchemeChangeLogic logic, int interval,
                                           int schemeCount, int level, engine::Random& random);

// Counts an ended round, won or lost: once `interval` rounds have ended a change is due.
void CountEndedRound(ColorSchemeProgress& progress, int interval);
