#pragma once

#include "common/managers/manager.h"
#include "engine/rx/command.h"

class CCell;

// The round's commands through which the game screen's buttons reach the gameplay systems, and
// the round events the grid follows. The round flow itself (launch, end, lobby) joins it later.
class MGame final : public Vessmark::Common::Manager<MGame> {
public:
    engine::rx::Command<engine::rx::Unit> MeleeButtonClicked;
    engine::rx::Command<engine::rx::Unit> RangeButtonClicked;
    engine::rx::Command<engine::rx::Unit> FightButtonClicked;
    // The victory flag of a finished battle.
    engine::rx::Command<bool> GameplayEnded;
    // The cell a purchase filled; nothing listens.
    engine::rx::Command<CCell*> LastSpawnedCell;
    // Asks the grid to re-read the bought level; nothing executes it yet.
    engine::rx::Command<engine::rx::Unit> BaseTowerUpgraded;
};
