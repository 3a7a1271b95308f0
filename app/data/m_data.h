#pragma once

#include <vector>

#include "app/data/grid_data.h"
#include "common/data/data_manager.h"
#include "engine/rx/observable_value.h"

// The player's values, the single owner of each. Those with a preference key are bound to it
// at initialisation, checked there (a negative counter is reported and read as 0) and written on
// every change; the price counters and the occupied cells are
// kept in "gridData" by MSaveLoad.
class MData final : public Vessmark::Common::DataManager<MData> {
public:
    template <class T>
    using Value = engine::rx::ObservableValue<T>;

    // More money than any player earns; stored money above it is reported and clamped, and money
    // that is not a number, infinite or negative is reported and read as 0.
    static constexpr float kMoneyCeiling = 1e15f;

    Value<bool> SoundEnabled{true};
    Value<bool> VibrationEnabled{true};
    // Zero-based index of the current level; the player sees Level + 1.
    Value<int> Level{0};
    Value<int> RateUsClicked{0};
    Value<int> PriceId{0};
    Value<int> BossDamage{0};
    Value<int> Crystals{0};
    Value<float> Money{0.0f};
    Value<int> Power{0};
    Value<int> MeleePriceId{0};
    Value<int> RangePriceId{0};
    std::vector<::CellData> CellData = WithCapacity(15);
    Value<int> Titorial{0};
    Value<bool> IsConditionCompleted{false};
    Value<int> DamageLevel{0};
    Value<int> ReloadLevel{0};
    Value<int> RewardLevel{0};
    Value<int> TowerLevel{0};
    Value<bool> UpgradeTutorial{false};
    Value<bool> UpgradesShowedOnLevel4{false};
    Value<bool> UpgradesClosedOnLevel4{false};
    Value<int> RoundsPlayed{0};
    Value<int> WinsInARow{0};
    Value<int> LosesInARow{0};

    // Whether a stored streak could not be read at start-up; the start money is then not paid,
    // since a streak was stored and so a round was played.
    bool StreakUnreadable() const { return _streakUnreadable; }

protected:
    engine::Task<> ManagerInitialization() override;

private:
    void CheckMoney();

    bool _streakUnreadable = false;
    static std::vector<::CellData> WithCapacity(std::size_t capacity) {
        std::vector<::CellData> cells;
        cells.reserve(capacity);
        return cells;
    }
};
