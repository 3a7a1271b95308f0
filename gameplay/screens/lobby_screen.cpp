/*
 * Binds the play button to a single round launch and keeps the row of level markers in step with
 * the player's level. Init resolves the managers, picks tap or press from the configuration and
 * subscribes ShowLevelRow to the level. ShowLevelRow takes numbers and states from LevelRow and
 * hands them to each LevelToggle.
 */
#include "gameplay/screens/lobby_screen.h"

#include <string>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "common/managers/managers.h"
#include "engine/core/runtime.h"
#include "engine/rx/filtering.h"
#include "engine/ui/text.h"
#include "gameplay/screens/screen_rules.h"
#include "gameplay/widgets/special_button.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

void LevelToggle::Init(int lvlNum, int state) {
    // The index is compared as an int, so a negative state matches nothing: with three objects,
    // state 1 leaves only the second active and state -1 none.
    for (std::size_t k = 0; k < states.size(); ++k) {
        if (states[k]) {
            states[k]->SetActive(static_cast<int>(k) == state);
        }
    }
    const std::string number = std::to_string(lvlNum);
    for (const auto& text : levelNum) {
        if (text) {
            text->SetText(number);
        }
    }
}

engine::Task<> LobbyScreen::Init() {
    co_await GuiController::Init();
    _game = co_await Managers::ResolveAsync<MGame>();
    _data = co_await Managers::ResolveAsync<MData>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    if (!_game || !_data || !_config || _config->Core() == nullptr) {
        OwningRuntime().Log().Error(
            "[LobbyScreen] MGame, MData or MConfig is not registered; the lobby is not set up "
            "for this show");
        co_return;
    }
    if (playBtn) {
        // The parameter is generic because clicks and pointer presses may deliver different event
        // types. First() below limits either mode to one launch per set-up.
        const auto launch = [this](const auto&) { (void)_game->LaunchRound(); };
        switch (_config->Core()->GameStart()) {
            case GameStart::StartOnTap:
                (playBtn->OnClickAsObservable() | engine::rx::First())
                    .Subscribe(launch)
                    .AddTo(ButtonBindings());
                break;
            case GameStart::StartOnHold:
                (playBtn->OnPointerDownAsObservable() | engine::rx::First())
                    .Subscribe(launch)
                    .AddTo(ButtonBindings());
                break;
        }
    }
    _data->Level.Subscribe([this](int level) { ShowLevelRow(level); }).AddTo(LifetimeDisposables());
}

void LobbyScreen::ShowLevelRow(int level) {
    // With 5 toggles, level 7 gives the numbers 6 to 10 with 8 as the current one. No toggles give
    // an empty row.
    const std::vector<LevelMarker> row = LevelRow(level, static_cast<int>(levelToggles.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (levelToggles[i]) {
            levelToggles[i]->Init(row[i].number, static_cast<int>(row[i].state));
        }
    }
}
