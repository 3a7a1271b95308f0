#pragma once

#include "app/game/round_screens.h"
#include "common/managers/manager.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"

class CCell;
class MConfig;
class MData;
class MRateUs;
class MWorld;
namespace Vessmark::Gui {
class MGui;
}

// Runs the life of a round: shows the game screen, sets the start money, waits for the
// battle's result, shows the end screen, keeps the win and loss streaks and reports progression
// to analytics; between rounds it fades, moves on a level after a win, reloads the level and
// starts the next round. It also carries the commands through which the game screen's buttons
// reach the gameplay systems, and the round events that input and the tutorial follow.
class MGame final : public Vessmark::Common::Manager<MGame> {
public:
    engine::rx::Command<engine::rx::Unit> OnRoundStarted;
    // The victory flag of a finished battle; the round takes only the first of a round.
    engine::rx::Command<bool> GameplayEnded;
    engine::rx::Command<bool> OnRoundFinished;
    // True from the game screen's showing until the round's end.
    engine::rx::ObservableValue<bool> ActiveGameplay{false};
    engine::rx::ObservableValue<bool> RoundVictoryResult{false};

    engine::rx::Command<engine::rx::Unit> MeleeButtonClicked;
    engine::rx::Command<engine::rx::Unit> RangeButtonClicked;
    engine::rx::Command<engine::rx::Unit> FightButtonClicked;
    // The cell a purchase filled; nothing listens.
    engine::rx::Command<CCell*> LastSpawnedCell;
    // Asks the grid to re-read the bought level; nothing executes it yet.
    engine::rx::Command<engine::rx::Unit> BaseTowerUpgraded;
    engine::rx::Command<engine::rx::Unit> BossReached;
    engine::rx::ObservableValue<float> prevPower{0.0f};
    engine::rx::ObservableValue<float> Power{0.0f};

    // Scene value.
    void SetScreens(const RoundScreens& screens) { _screens = screens; }

    // Starts a round: the game screen, the start money, the end of gameplay bound, OnRoundStarted,
    // LevelLoaded cleared and the analytics start event. Throws std::runtime_error when a
    // manager it needs never registered.
    engine::Task<> LaunchRound();
    // Ends the round with the battle's result; reached through the first GameplayEnded.
    engine::Task<> EndRound(bool victory);
    // Between rounds: closes the screens, fades, moves on a level after a win that is not a
    // restart, reloads the level and launches the next round. A call made while another is
    // under way is ignored (with a warning line) and completes at once.
    engine::Task<> OpenLobby(bool restart, bool victory);
    bool IsOpeningLobby() const { return _openingLobby; }

    engine::Task<> StartGameplay();
    // The start money when the level and both streaks are 0.
    void SetStartMoney();
    void BindGameplayEnd();
    // The configured pause before the end screen.
    engine::Task<> FinishGameplay(bool victory);

protected:
    engine::Task<> ManagerInitialization() override;

private:
    engine::Task<> OpenLobbySequence(bool restart, bool victory);
    void RequireManagers(const char* step) const;
    // Shows `screen` as a screen, or reports that the scene set none.
    void ShowScreen(const Vessmark::Gui::GuiType& screen, const char* what);
    void CloseAllExcept(std::initializer_list<const Vessmark::Gui::GuiType*> kept);

    engine::rx::DisposableGroup _roundDisposables;
    engine::Ref<MWorld> _mWorld;
    engine::Ref<MData> _data;
    engine::Ref<MRateUs> _rateUs;
    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::Ref<MConfig> _config;
    RoundScreens _screens;
    bool _openingLobby = false;
};
