#include "app/data/m_data.h"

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
    BindIntRP(TowerLevel, "TowerLevel", 0);
    BindIntRP(RoundsPlayed, "RoundsPlayed", 0);
    BindIntRP(WinsInARow, "WinsInARow", 0);
    BindIntRP(LosesInARow, "LosesInARow", 0);
    return engine::CompletedTask();
}
