#pragma once

#include <fmt/format.h>

#include <string>

namespace e2e {

// A fresh player's grid holds one level-1 melee item in this cell.
inline constexpr int kStartItemCell = 2;
inline constexpr int kGridCells = 15;
inline constexpr int kMeleeType = 0;

// Script lines that drag whatever stands in each other cell onto `target`: a bought item lands in
// a cell of the game's choosing, and a drag that starts on an empty cell does nothing.
inline std::string DragEveryCellOnto(int target) {
    std::string lines;
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (cell != target) {
            lines += fmt::format("drag \"GameScreen/SafeArea/Grid/Cell {}\" \"GameScreen/SafeArea/Grid/Cell {}\"\n",
                                 cell, target);
        }
    }
    return lines;
}

}  // namespace e2e
