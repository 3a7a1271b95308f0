#pragma once

#include <cstdint>

namespace Vessmark::Common {

// Game-wide marks broadcast to every BaseGameObject; stored and compared as these numbers.
enum class TriggerMark : std::int32_t {
    NoArmor = 0,
    StartRegeneration = 1,
    StopRegeneration = 2,
    FullHp = 3,
    TinPickup = 4,
    HGExplosion = 5,
    DashUse = 6,
    TPSShooting = 7,
    DeathScreenSecondLeft = 8,
    DeathScreenLastSecond = 9,
    PlayerRespawned = 10,
    AbilityRecharge = 11,
    EndBattle = 12,
    EndBattleTick = 13,
};

}  // namespace Vessmark::Common
