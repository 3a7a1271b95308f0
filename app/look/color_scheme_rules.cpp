/*
 * Decides which scheme a level load shows, working on a progress record that the caller keeps.
 * CountEndedRound raises the due flag and ChooseSchemeOnLevelLoad clears it, so under the
 * completed-levels rule the scheme changes only if rounds are counted between loads.
 */
#include "app/look/color_scheme_rules.h"

#include "engine/core/random.h"

namespace {

int NonNegativeModulo(int value, int divisor) {
    // The remainder takes the sign of the dividend: -1 % 3 is -1, which becomes 2.
    const int remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace

int SchemeIndexForLevel(int level, int interval, int schemeCount) {
    if (interval == 0) {
        return 0;
    }
    // With interval 2 and 3 schemes, levels 0 and 1 give 0, levels 2 and 3 give 1, and level 6 is
    // back at 0.
    return NonNegativeModulo(level / interval, schemeCount);
}

std::optional<int> ChooseSchemeOnLevelLoad(ColorSchemeProgress& progress,
                                           ColorSchemeChangeLogic logic, int interval,
                                           int schemeCount, int level, engine::Random& random) {
    switch (logic) {
        case ColorSchemeChangeLogic::RandomEveryLevel:
            return random.Range(0, schemeCount);
        case ColorSchemeChangeLogic::RandomEveryXCompletedLevels:
            if (!progress._updateSchemeOnProgress) {
                return std::nullopt;
            }
            // Count and flag are reset together; a flag left set would change the scheme at each
            // later load.
            progress._completedLevelInterval = 0;
            progress._updateSchemeOnProgress = false;
            return random.Range(0, schemeCount);
        case ColorSchemeChangeLogic::ChangeWithLevelProgression:
            return SchemeIndexForLevel(level, interval, schemeCount);
    }
    return progress._currentSchemeIndex;
}

void CountEndedRound(ColorSchemeProgress& progress, int interval) {
    ++progress._completedLevelInterval;
    if (progress._completedLevelInterval >= interval) {
        progress._updateSchemeOnProgress = true;
    }
}
