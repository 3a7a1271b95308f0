/*
 * Turns the stored level and purchase counters into a unit count and two item prices, and takes a
 * price out of the stored money. Initialization resolves the managers and caches raw pointers to
 * the configuration objects, which the queries test before use. Paying does not advance the
 * purchase counters; the grid's purchase code does that afterwards.
 */
#include "gameplay/economy/m_economy_helper.h"

#include <cmath>

#include "app/config/m_config.h"
#include "app/config/price_rule.h"
#include "app/data/m_data.h"
#include "app/data/m_save_load.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"

using Vessmark::Common::Managers;

engine::Task<> MEconomyHelper::ManagerInitialization() {
    _data = co_await Managers::ResolveAsync<MData>();
    _mSaveLoad = co_await Managers::ResolveAsync<MSaveLoad>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _pool = co_await Managers::ResolveAsync<Vessmark::Common::MPool>();
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _economy = _config ? _config->Economy() : nullptr;
    _upgrades = _config ? _config->Upgrades() : nullptr;
    if (_economy == nullptr) {
        OwningRuntime().Log().Error("[MEconomyHelper] There is no economy configuration");
    }
    if (_mWorld) {
        _mWorld->LevelLoaded
            .Subscribe([this](bool) {
                // The handler ignores the event's flag and reads the world's current level anew,
                // so lvl follows each announced load.
                if (_mWorld) {
                    lvl = _mWorld->CurrentLevel.Value();
                }
            })
            .AddTo(LifetimeDisposables);
    }
}

int MEconomyHelper::GetCurUnitsCount() const {
    if (_economy == nullptr || !_data) {
        return 0;
    }
    const EconomyConfig& economy = *_economy;
    int steps = 0;
    if (economy.unitsEveryXLvl > 0) {
        // A single-precision division of the two integers, as the balance was tuned with.
        const float ratio = static_cast<float>(_data->Level.Value() + 1) /
                            static_cast<float>(economy.unitsEveryXLvl);
        // With unitsEveryXLvl 5, levels 0 to 3 give 0 steps and level 4 gives 5 / 5 = 1 step.
        steps = static_cast<int>(std::floor(ratio));
    }
    // Computed in 64 bits so that a large step count times the delta cannot overflow before the
    // clamp.
    const long long units = static_cast<long long>(economy.startUnits) +
                            static_cast<long long>(steps) * economy.unitsDelta;
    const int min = economy.minMaxUnits.min;
    const int max = economy.minMaxUnits.max;
    if (units < min) {
        return min;
    }
    if (units > max) {
        // With min 5 and max 3, a count of 6 passes the first test and ends here as 5.
        return max < min ? min : max;
    }
    return static_cast<int>(units);
}

int MEconomyHelper::GetCurMeleePrice() const {
    if (_economy == nullptr || !_data) {
        return 0;
    }
    return SaturatedPrice(_economy->meleePriceBase, _data->MeleePriceId.Value(),
                          _economy->meleePriceDelta);
}

int MEconomyHelper::GetCurRangePrice() const {
    if (_economy == nullptr || !_data) {
        return 0;
    }
    return SaturatedPrice(_economy->rangePriceBase, _data->RangePriceId.Value(),
                          _economy->rangePriceDelta);
}

float MEconomyHelper::Money() const {
    return _data ? _data->Money.Value() : 0.0f;
}

bool MEconomyHelper::IsEnoughForMelee() const {
    // Without the configuration the price is 0, which a balance of 0 would meet, so the pointer
    // test is what refuses the purchase.
    return _economy != nullptr && Money() >= static_cast<float>(GetCurMeleePrice());
}

bool MEconomyHelper::IsEnoughForRange() const {
    return _economy != nullptr && Money() >= static_cast<float>(GetCurRangePrice());
}

void MEconomyHelper::Pay(int price) const {
    if (_data) {
        _data->Money = _data->Money.Value() - static_cast<float>(price);
    }
}

void MEconomyHelper::BuyMelee() const {
    // The price is worked out again from the current counter, so the counter must not change
    // between the affordability test and this call.
    Pay(GetCurMeleePrice());
}

void MEconomyHelper::BuyRange() const {
    Pay(GetCurRangePrice());
}
