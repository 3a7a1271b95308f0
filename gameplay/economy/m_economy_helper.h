#pragma once

#include "common/managers/manager.h"
#include "engine/core/ref.h"

class CLevelData;
class EconomyConfig;
class MConfig;
class MData;
class MGame;
class MSaveLoad;
class MWorld;
class UpgradesConfig;
namespace Vessmark::Common {
class MPool;
}

// The economy of the merge grid: the player's unit count, the prices of the next items, whether
// the player can pay them, and the payment. Without its data or configuration every count and
// price is 0 and nothing is affordable.
class MEconomyHelper final : public Vessmark::Common::Manager<MEconomyHelper> {
public:
    // startUnits + floor((Level + 1) / unitsEveryXLvl) * unitsDelta, clamped into minMaxUnits
    // (min when the bounds are crossed). An unitsEveryXLvl of 0 or below means no growth.
    int GetCurUnitsCount() const;
    // base + counter * delta, the counter being the purchases made so far.
    int GetCurMeleePrice() const;
    int GetCurRangePrice() const;
    // Money at least the price: money equal to it is enough.
    bool IsEnoughForMelee() const;
    bool IsEnoughForRange() const;
    // Pays the current price; the caller has tested that it is affordable.
    void BuyMelee() const;
    void BuyRange() const;

    engine::Ref<CLevelData> lvl;

protected:
    engine::Task<> ManagerInitialization() override;

private:
    float Money() const;
    void Pay(int price) const;

    engine::Ref<MData> _data;
    engine::Ref<MSaveLoad> _mSaveLoad;
    engine::Ref<MConfig> _config;
    engine::Ref<Vessmark::Common::MPool> _pool;
    engine::Ref<MWorld> _mWorld;
    engine::Ref<MGame> _game;
    EconomyConfig* _economy = nullptr;
    UpgradesConfig* _upgrades = nullptr;
};
