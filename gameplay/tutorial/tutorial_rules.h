#pragma once

// The tutorial's rules that need no scene: the stored step, what a showing displays, and when a
// finished round moves on to the next step.
namespace tutorial_rules {

// Steps 0 to 2 guide the player; 3 is finished.
inline constexpr int kFinishedStep = 3;

// What a showing of the game screen displays for the stored step.
enum class Display {
    none,                // the tutorial is finished
    conditionCompleted,  // Fight was pressed in this step: only Fight, at once
    state1,              // step 0: only Fight
    state2,              // step 1: only the range buy
    state3,              // step 2: only the melee buy, then the merge
};

// The step a stored value stands for: a value above the last counts as finished, one below 0 as
// the first step.
int StepOf(int stored);
// Whether `stored` is outside the steps and the finished mark (an edited store).
bool IsOutOfRange(int stored);

Display DisplayFor(int step, bool conditionCompleted);

// The step after a finished round, given the streaks the round end has already updated. The
// conditions are checked in order and at most one applies, so a round advances one step at most:
// step 0 on the first loss, step 1 on the first win, step 2 on the second win in a row.
int StepAfterRound(int step, int winsInARow, int losesInARow);

}  // namespace tutorial_rules
