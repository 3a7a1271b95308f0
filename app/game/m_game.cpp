/*
 * Drives the cycle of rounds as a chain of awaited steps. LaunchRound prepares a round and
 * subscribes to its result; the first GameplayEnded leads to EndRound, which waits, shows the end
 * screen and updates the streaks; OpenLobby then advances the level if it was won and calls
 * LaunchRound again. The subscription for the result lives in _roundDisposables, which each of
 * these steps clears so that no result from an earlier round reaches a later one. The level is
 * loaded either in the lobby step or in the launch step, depending on
 * AppParameters::LoadLevelInMenu.
 */
#include "app/game/m_game.h"

#include <limits>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/core/app_parameters.h"
#include "app/data/m_data.h"
#include "app/game/analytics_helper.h"
#include "app/levels/m_world.h"
#include "app/rate_us/m_rate_us.h"
#include "app/sound/feedback_facades.h"
#include "common/managers/managers.h"
#include "engine/async/delay.h"
#include "engine/core/log.h"
#include "engine/rx/filtering.h"
#include "engine/ui/canvas.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;
using Vessmark::Gui::DisplayMode;
using Vessmark::Gui::GuiType;
using Vessmark::Gui::IGuiManager;

namespace {

constexpr double kLobbyFadeSeconds = 1.0;
constexpr double kLobbyWaitSeconds = 1.0;
constexpr double kLaunchWaitSeconds = 0.1;

// Clears the flag when the sequence ends, however it ends (done, failed or dropped).
struct FlagClearer {
    bool& flag;
    ~FlagClearer() { flag = false; }
};

}  // namespace

engine::Task<> MGame::ManagerInitialization() {
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    _data = co_await Managers::ResolveAsync<MData>();
    _rateUs = co_await Managers::ResolveAsync<MRateUs>();
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    _config = co_await Managers::ResolveAsync<MConfig>();
}

// Collects every absent manager before throwing, so one message names them all, as in "[MGame]
// EndRound needs MData, MConfig, which did not register". MRateUs is not checked, since no step
// here uses it.
void MGame::RequireManagers(const char* step) const {
    std::vector<const char*> missing;
    if (!_mWorld)
        missing.push_back("MWorld");
    if (!_data)
        missing.push_back("MData");
    if (!_gui)
        missing.push_back("MGui");
    if (!_config)
        missing.push_back("MConfig");
    if (missing.empty()) {
        return;
    }
    const std::string message =
        fmt::format("[MGame] {} needs {}, which did not register", step, fmt::join(missing, ", "));
    OwningRuntime().Log().Error(message);
    throw std::runtime_error(message);
}

void MGame::ShowScreen(const GuiType& screen, const char* what) {
    IGuiManager* manager = _gui->GuiManager.Value();
    if (screen.type == nullptr || manager == nullptr) {
        OwningRuntime().Log().Format(
            engine::LogType::Error,
            "[MGame] The {0} cannot be shown: the scene set no class for it", what);
        return;
    }
    manager->ShowTracked(screen, DisplayMode::Screen, nullptr);
}

void MGame::CloseAllExcept(std::initializer_list<const GuiType*> kept) {
    IGuiManager* manager = _gui->GuiManager.Value();
    if (manager == nullptr) {
        return;
    }
    std::vector<GuiType> except;
    for (const GuiType* type : kept) {
        // A class the scene did not set has no instance to spare.
        if (type->type != nullptr) {
            except.push_back(*type);
        }
    }
    // The span only views the local vector, which must stay alive until the call returns.
    manager->CloseAllExcept(std::span<const GuiType>(except));
}

engine::Task<> MGame::LaunchRound() {
    RequireManagers("LaunchRound");
    _roundDisposables.Clear();
    // When the level is loaded in the menu, OpenLobbySequence has already loaded it and done the
    // fade, so this block is skipped.
    if (!AppParameters::LoadLevelInMenu()) {
        CloseAllExcept({&_screens.cheatsScreen});
        _gui->FadeIn.Execute({static_cast<float>(kLobbyFadeSeconds), nullptr});
        co_await _mWorld->LoadLevel();
        _gui->FadeOut.Execute({static_cast<float>(kLobbyFadeSeconds), nullptr});
    }
    ShowScreen(_screens.gameScreen, "game screen");
    ActiveGameplay = true;
    co_await StartGameplay();
    // Bound before OnRoundStarted is executed, so that a result sent by one of its subscribers is
    // not missed.
    BindGameplayEnd();
    OnRoundStarted.Execute();
    // Cleared only after OnRoundStarted has been executed, so its subscribers can still read the
    // values left from before.
    _mWorld->LevelLoaded = false;
    RoundVictoryResult = false;
    AnalyticsHelper::Track::LevelStart(_data->Level.Value());
}

engine::Task<> MGame::StartGameplay() {
    SetStartMoney();
    return engine::CompletedTask();
}

void MGame::SetStartMoney() {
    const EconomyConfig* economy = _config ? _config->Economy() : nullptr;
    if (!_data || economy == nullptr) {
        OwningRuntime().Log().Error(
            "[MGame] No player data or economy settings for the start money");
        return;
    }
    // Any finished round moves a streak off 0, so the amount is not set again after the first
    // result: one loss on level 0 gives LosesInARow 1. Launching again before any result assigns
    // the same amount rather than adding to it.
    if (_data->Level.Value() == 0 && _data->LosesInARow.Value() == 0 &&
        _data->WinsInARow.Value() == 0 && !_data->StreakUnreadable()) {
        _data->Money = static_cast<float>(economy->startMoney);
    }
}

void MGame::BindGameplayEnd() {
    OwningRuntime().Log().Log("<b><color=#b5f719>[LaunchRound BindGameplayEnd]</color></b> ");
    (GameplayEnded | engine::rx::First())
        .Subscribe([this](bool victory) {
            EnabledPeriod().Run([this, victory] { return EndRound(victory); });
        })
        .AddTo(_roundDisposables);
}

engine::Task<> MGame::EndRound(bool victory) {
    RequireManagers("EndRound");
    _roundDisposables.Clear();
    RoundVictoryResult = victory;
    Vibrations::PlayVibration(victory ? VibrationsTypes::RoundWin : VibrationsTypes::RoundLose);
    // Gameplay is marked as over before the configured wait, not when the end screen appears.
    ActiveGameplay = false;
    co_await FinishGameplay(victory);
    ShowScreen(_screens.gameEndScreen, "end screen");
    // Saturating: a streak read from an edited store may stand at the top already.
    const auto next = [](int streak) {
        return streak < std::numeric_limits<int>::max() ? streak + 1 : streak;
    };
    if (victory) {
        _data->WinsInARow = next(_data->WinsInARow.Value());
        _data->LosesInARow = 0;
    } else {
        _data->LosesInARow = next(_data->LosesInARow.Value());
        _data->WinsInARow = 0;
    }
    OwningRuntime().Log().Format(engine::LogType::Log,
                                 "<b><color=#b5f719>[w/l]</color></b> {0}/{1}",
                                 _data->WinsInARow.Value(), _data->LosesInARow.Value());
    // The level is still the one just played, because the index only moves on in
    // OpenLobbySequence: a win at index 3 is reported for 3 and the next round starts at 4.
    if (victory) {
        AnalyticsHelper::Track::LevelCompleted(_data->Level.Value());
    } else {
        AnalyticsHelper::Track::LevelFailed(_data->Level.Value());
    }
    OnRoundFinished.Execute(victory);
}

engine::Task<> MGame::FinishGameplay(bool victory) {
    // Without core settings there is no delay to read, and the end screen follows at once.
    const CoreConfig* core = _config ? _config->Core() : nullptr;
    if (core == nullptr) {
        return engine::CompletedTask();
    }
    const double seconds = victory ? core->WinScreenDelay() : core->LooseScreenDelay();
    // The wait is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would live in the temporary lambda object, which is gone by the time the
    // delay resumes.
    return [](double wait) -> engine::Task<> { co_await engine::Delay(wait); }(seconds);
}

engine::Task<> MGame::OpenLobby(bool restart, bool victory) {
    if (_openingLobby) {
        OwningRuntime().Log().Warning(
            "[MGame] The lobby is already being opened; the call is ignored");
        return engine::CompletedTask();
    }
    return EnabledPeriod().Run(
        [this, restart, victory] { return OpenLobbySequence(restart, victory); });
}

engine::Task<> MGame::OpenLobbySequence(bool restart, bool victory) {
    _openingLobby = true;
    // Declared before RequireManagers, so a throw there also clears the flag. Since LaunchRound is
    // awaited at the end, the flag stays set until the next round has been launched, and calls to
    // OpenLobby in that time are ignored.
    const FlagClearer clearer{_openingLobby};
    RequireManagers("OpenLobby");
    _roundDisposables.Clear();
    CloseAllExcept({&_screens.cheatsScreen, &_screens.topPanel});
    _gui->FadeIn.Execute({static_cast<float>(kLobbyFadeSeconds), nullptr});
    // The level must advance before either place that loads it, or the next round would load the
    // level just won. A restart after a win keeps the index.
    if (victory && !restart) {
        _data->Level = _data->Level.Value() + 1;
    }
    co_await engine::Delay(kLobbyWaitSeconds);
    if (AppParameters::LoadLevelInMenu()) {
        co_await _mWorld->LoadLevel();
    }
    _gui->FadeOut.Execute({static_cast<float>(kLobbyFadeSeconds), nullptr});
    co_await engine::Delay(kLaunchWaitSeconds);
    co_await LaunchRound();
}
