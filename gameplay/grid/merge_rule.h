#pragma once

#include "app/config/enums.h"

// What a drop of the dragged item on a cell does. There is no swap: an item that cannot merge
// with the target goes back to its own cell.
enum class DropOutcome { Move, Return, Merge };

struct DroppedCell {
    EWeaponType type = EWeaponType::none;
    int level = 0;
};

// `sameCell`: the drop is on the cell the drag started from; `targetMaxLevel`: the highest level
// of the target's type.
constexpr DropOutcome DecideDrop(DroppedCell from, DroppedCell target, bool sameCell,
                                 int targetMaxLevel) {
    if (target.level == 0) {
        return DropOutcome::Move;
    }
    if (target.type != from.type || target.level != from.level || sameCell ||
        target.level >= targetMaxLevel) {
        return DropOutcome::Return;
    }
    return DropOutcome::Merge;
}
