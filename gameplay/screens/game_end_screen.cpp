/*
 * Resolves the game, configuration and data managers at each show, then dresses one set of widgets
 * in the win or the loss look. WinSetup and LooseSetup differ only in the record and the flag they
 * hand to Setup, which also binds the continue button and pays the reward through SetRewardState.
 * Paying is thus part of setting up: running either set-up twice pays twice.
 */
#include "gameplay/screens/game_end_screen.h"

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/sound/feedback_facades.h"
#include "common/managers/managers.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"
#include "engine/rx/filtering.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "gameplay/screens/screen_rules.h"
#include "gameplay/widgets/special_button.h"

using Vessmark::Common::Managers;

namespace {

template <class M>
bool Registered(engine::Runtime& runtime, const engine::Ref<M>& manager) {
    if (!manager) {
        runtime.Log().Error(fmt::format(
            "[GameEndScreen] {0} is not registered; the screen is not set up for this show",
            engine::ShortTypeName<M>()));
    }
    return static_cast<bool>(manager);
}

}  // namespace

engine::Task<> GameEndScreen::Init() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _data = co_await Managers::ResolveAsync<MData>();
    engine::Runtime& runtime = OwningRuntime();
    // The checks stop at the first missing manager, so one error line is written even when several
    // are absent.
    if (!Registered(runtime, _game) || !Registered(runtime, _config) ||
        !Registered(runtime, _data)) {
        co_return;
    }
    if (_game->RoundVictoryResult.Value()) {
        WinSetup();
    } else {
        LooseSetup();
    }
}

void GameEndScreen::WinSetup() {
    Setup(_winScreenData, true);
}

void GameEndScreen::LooseSetup() {
    Setup(_looseScreenData, false);
}

void GameEndScreen::Setup(const EndScreenData& look, bool victory) {
    if (_backgroundImage) {
        _backgroundImage->SetColor(look.BackgroundColor());
    }
    if (_continueButtonText) {
        _continueButtonText->SetText(look.ContinueButtonText());
    }
    if (_continueButtonImage) {
        _continueButtonImage->SetSprite(look.ContinueButtonSprite());
    }
    // First() ends the subscription after one click, so a quick second tap cannot call OpenLobby
    // again. The outcome is captured by value: the click passes on the result this show was set up
    // with.
    if (_continueButton) {
        (_continueButton->OnClickAsObservable() | engine::rx::First())
            .Subscribe([this, victory](engine::rx::Unit) {
                if (_game) {
                    (void)_game->OpenLobby(/*restart=*/false, victory);
                }
            })
            .AddTo(ButtonBindings());
    }
    if (_titleBackground) {
        _titleBackground->SetSprite(look.TitleBackgroundSprite());
    }
    if (_titleText) {
        _titleText->SetText(look.TitleBackgroundText());
    }
    SetRewardState(true);
    if (_fx) {
        _fx->SetActive(victory);
    }
    Sound::PlaySound(victory ? SoundTypes::LevelCompleted : SoundTypes::LevelFailed);
}

void GameEndScreen::SetRewardState(bool state) {
    if (_rewardTransform) {
        _rewardTransform->SetActive(state);
    }
    if (!_data || !_config || _config->Core() == nullptr) {
        return;
    }
    // With rewards {10, 20, 30}, level 1 pays 20 and level 7 pays the last entry, 30.
    const std::optional<std::int32_t> reward =
        LevelReward(_config->Core()->levelRewards, _data->Level.Value());
    if (!reward) {
        OwningRuntime().Log().Error(
            "[GameEndScreen] CoreConfig.levelRewards has no entries; no level reward is paid");
    }
    // For an empty table the text reads "+0" and the money is raised by 0.
    if (_rewardText) {
        _rewardText->SetText(RewardText(reward.value_or(0)));
    }
    _data->Money = _data->Money.Value() + static_cast<float>(reward.value_or(0));
}
