/*
 * Pure functions that clamp the stored step, pick its display and decide whether a round advances
 * it.
 */
#include "gameplay/tutorial/tutorial_rules.h"

#include <algorithm>

namespace tutorial_rules {

int StepOf(int stored) {
    return std::clamp(stored, 0, kFinishedStep);
}

bool IsOutOfRange(int stored) {
    return stored != StepOf(stored);
}

Display DisplayFor(int step, bool conditionCompleted) {
    switch (StepOf(step)) {
        case 0:
            return conditionCompleted ? Display::conditionCompleted : Display::state1;
        case 1:
            return conditionCompleted ? Display::conditionCompleted : Display::state2;
        case 2:
            return conditionCompleted ? Display::conditionCompleted : Display::state3;
        default:
            return Display::none;
    }
}

// The streak must match exactly: at step 2, wins of 1 or 3 in a row change nothing and only 2
// gives step 3. Steps without a rule come back unchanged.
int StepAfterRound(int step, int winsInARow, int losesInARow) {
    if (step == 0 && losesInARow == 1) {
        return 1;
    }
    if (step == 1 && winsInARow == 1) {
        return 2;
    }
    if (step == 2 && winsInARow == 2) {
        return 3;
    }
    return step;
}

}  // namespace tutorial_rules
