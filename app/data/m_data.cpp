/*
 * Binds the player's values to their preference keys at start-up and then repairs what the store
 * held. Each binding comes before its check, so the check sees the stored value and a correction
 * goes back to the store through the binding. Level, money and the other counters are checked in
 * separate steps, and whether either streak was unreadable is remembered for the start money
 * decision in MGame.
 */
#include "app/data/m_data.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

engine::Task<> MData::ManagerInitialization() {
    BindBoolRP(SoundEnabled, "SoundEnabled", true);
    BindBoolRP(VibrationEnabled, "VibrationEnabled", true);
    BindIntRP(Level, "Level", 0);
    // A negative level matches no level and would stop every start-up; it can only come from a
    // damaged or edited store.
    if (Level.Value() < 0) {
        OwningRuntime().Log().Format(engine::LogType::Error,
                                     "[MData] The stored level {0} is negative; level 0 is used",
                                     Level.Value());
        Level = 0;
    }
    BindIntRP(Titorial, "Titorial", 0);
    BindBoolRP(IsConditionCompleted, "IsConditionCompleted", false);
    BindIntRP(RateUsClicked, "RateUsClicked", 0);
    BindFloatRP(Money, "Money", 0.0f);
    CheckMoney();
    BindIntRP(TowerLevel, "TowerLevel", 0);
    BindIntRP(RoundsPlayed, "RoundsPlayed", 0);
    const bool winsUnreadable = BindIntRP(WinsInARow, "WinsInARow", 0);
    const bool losesUnreadable = BindIntRP(LosesInARow, "LosesInARow", 0);
    // An unreadable streak would otherwise look like the 0 of a new player, and
    // MGame::SetStartMoney would overwrite the player's money with the start amount.
    _streakUnreadable = winsUnreadable || losesUnreadable;
    for (auto& [counter, key] : {std::pair<Value<int>*, const char*>{&Titorial, "Titorial"},
                                 {&RateUsClicked, "RateUsClicked"},
                                 {&TowerLevel, "TowerLevel"},
                                 {&RoundsPlayed, "RoundsPlayed"},
                                 {&WinsInARow, "WinsInARow"},
                                 {&LosesInARow, "LosesInARow"}}) {
        if (counter->Value() < 0) {
            OwningRuntime().Log().Format(engine::LogType::Error,
                                         "[MData] The stored {0} {1} is negative; 0 is used", key,
                                         counter->Value());
            *counter = 0;
        }
    }
    return engine::CompletedTask();
}

void MData::CheckMoney() {
    const float stored = Money.Value();
    if (std::isfinite(stored) && stored >= 0.0f && stored <= kMoneyCeiling) {
        return;
    }
    // Only a finite excess is clamped to the ceiling: 2e15 becomes 1e15, while -5, NaN and
    // positive infinity all become 0.
    const float used = std::isfinite(stored) && stored > kMoneyCeiling ? kMoneyCeiling : 0.0f;
    OwningRuntime().Log().Format(engine::LogType::Error,
                                 "[MData] The stored money {0} is not a sound amount (0 to {1}); "
                                 "{2} is used",
                                 stored, kMoneyCeiling, used);
    Money = used;
}
