/*
 * Awaits the managers, takes the current level and then ties the buttons, money, prices, free
 * cells and tutorial steps to what the screen shows. Clicks leave through MGame's commands;
 * changes come back through subscriptions that end in SetButtonsState, InteractionBtnSub or
 * SetGridState. Init has to fill lvl and cBattleContainer before it calls Subscribe, which uses
 * both. The subscriptions are held by two groups, LifetimeDisposables and ButtonBindings, so no
 * handler here unsubscribes by hand.
 */
#include "gameplay/screens/game_screen.h"

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/sound/m_vibrations.h"
#include "common/log/vessmark_log.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"
#include "gameplay/economy/m_economy_helper.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/m_grid_helper.h"
#include "gameplay/tutorial/c_tutorial.h"

using Vessmark::Common::Managers;
using Vessmark::Common::VessmarkLog;

// Called after each await whose manager is required; M supplies the class name for the error line,
// so a new requirement needs no message of its own.
template <class M>
bool GameScreen::Resolved(const engine::Ref<M>& manager) {
    if (manager) {
        return true;
    }
    OwningRuntime().Log().Error(
        fmt::format("[GameScreen] {0} is not registered; the screen is not set up for this show",
                    engine::ShortTypeName<M>()));
    return false;
}

// Each required manager is checked before the next one is awaited, so a missing one ends the
// set-up without waiting for those after it.
engine::Task<> GameScreen::Init() {
    co_await GuiController::Init();
    // The touch input and camera managers the screen would store are not awaited: it uses
    // neither, and waiting for a manager that is not there would hold the show for 30 s.
    _data = co_await Managers::ResolveAsync<MData>();
    if (!Resolved(_data)) {
        co_return;
    }
    _mGame = co_await Managers::ResolveAsync<MGame>();
    if (!Resolved(_mGame)) {
        co_return;
    }
    _config = co_await Managers::ResolveAsync<MConfig>();
    if (!Resolved(_config)) {
        co_return;
    }
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    if (!Resolved(_mWorld)) {
        co_return;
    }
    // Kept, not used by the screen.
    _pool = co_await Managers::ResolveAsync<Vessmark::Common::MPool>();
    // Not passed to Resolved, like the pool and the grid helper: the set-up goes on without it.
    _vibro = co_await Managers::ResolveAsync<MVibrations>();
    economyHelper = co_await Managers::ResolveAsync<MEconomyHelper>();
    if (!Resolved(economyHelper)) {
        co_return;
    }
    gridHelper = co_await Managers::ResolveAsync<MGridHelper>();

    _economy = _config->Economy();
    // Inactive ones count, as for the grid: the show's activation is still on its way down.
    tutorial = Owner().GetComponentInChildren<CTutorial>(/*includeInactive=*/true);
    // The level is read once per show. The subscriptions made below stay on this level even if
    // CurrentLevel changes while the screen is open.
    lvl = _mWorld->CurrentLevel.Value();
    if (!lvl) {
        OwningRuntime().Log().Error(
            "[GameScreen] There is no current level; the screen is not set up for this show");
        co_return;
    }
    cBattleContainer = lvl->battleContainer;
    Subscribe();
}

void GameScreen::Subscribe() {
    if (!grid) {
        // Inactive ones count: Init runs while the show's activation is still on its way down
        // to the children, and SetGridState activates the grid next.
        grid = Owner().GetComponentInChildren<CBattleGrid>(/*includeInactive=*/true);
        VessmarkLog::LogFormat("<b><color=#b5f719>[grid]</color></b> {0}",
                               grid ? grid->Owner().Name() : std::string("null"));
    }
    SetGridState(true);
    // The buttons are hidden before anything is subscribed, so this call cannot undo what a
    // handler shows later.
    SetButtonsState(EBtnType::all, false);

    auto& lifetime = LifetimeDisposables();
    auto& buttons = ButtonBindings();
    // The value itself is ignored: a LevelLoaded signal shows the buttons whether it carries true
    // or false.
    _mWorld->LevelLoaded.Subscribe([this](bool) { SetButtonsState(EBtnType::all, true); })
        .AddTo(lifetime);
    if (meleeButton) {
        meleeButton->OnClickAsObservable()
            .Subscribe([this](auto) { MeleeButtonClickedHandler(); })
            .AddTo(buttons);
    }
    if (rangeButton) {
        rangeButton->OnClickAsObservable()
            .Subscribe([this](auto) { RangeButtonClickedHandler(); })
            .AddTo(buttons);
    }
    if (fightButton) {
        fightButton->OnClickAsObservable()
            .Subscribe([this](auto) {
                // Hiding comes before the command, so whatever the command's handlers do to the
                // buttons is not overwritten here.
                SetButtonsState(EBtnType::all, false);
                FightButtonClickedHandler();
            })
            .AddTo(buttons);
    }
    // Money and free cells bear on both purchases, so either change evaluates both buttons; the
    // generic parameter lets one lambda serve both sources. A change of price id, further down,
    // evaluates only its own button.
    const auto evaluateBoth = [this](auto) {
        InteractionBtnSub(EBtnType::melee);
        InteractionBtnSub(EBtnType::range);
    };
    _data->Money.Subscribe(evaluateBoth).AddTo(lifetime);
    lvl->HasFreeCells.Subscribe(evaluateBoth).AddTo(lifetime);
    _data->MeleePriceId.Subscribe([this](int) { InteractionBtnSub(EBtnType::melee); })
        .AddTo(lifetime);
    _data->RangePriceId.Subscribe([this](int) { InteractionBtnSub(EBtnType::range); })
        .AddTo(lifetime);
    if (cBattleContainer) {
        cBattleContainer->WeaponsReceived.Subscribe([this](auto) { SetGridState(false); })
            .AddTo(buttons);
    } else {
        OwningRuntime().Log().Error(
            "[GameScreen] The level has no battle container; the grid stays shown in the battle");
    }
    if (tutorial) {
        SubscribeTutorial(*tutorial);
    } else {
        OwningRuntime().Log().Warning(
            "[GameScreen] No tutorial on the screen; its steps are not shown");
    }
}

// Steps 2 and 3 subscribe to purchases only once their own signal arrives, so a unit bought
// earlier does not move the buttons on. The captured lifetime is a reference to the screen's
// group, not a local group, so the nested handlers can still add to it after this method has
// returned.
void GameScreen::SubscribeTutorial(CTutorial& t) {
    auto& lifetime = LifetimeDisposables();
    t.State1.Subscribe([this](auto) { SetButtonsState(EBtnType::fight, true); }).AddTo(lifetime);
    t.ConditionCompleted.Subscribe([this](auto) { SetButtonsState(EBtnType::fight, true); })
        .AddTo(lifetime);
    t.State2
        .Subscribe([this, &lifetime](auto) {
            SetButtonsState(EBtnType::range, true);
            lvl->UnitBought
                .Subscribe([this](CCell*) {
                    SetButtonsState(EBtnType::range, false);
                    SetButtonsState(EBtnType::fight, true);
                })
                .AddTo(lifetime);
        })
        .AddTo(lifetime);
    // Every purchase adds one more merge subscription; they all show the same.
    t.State3
        .Subscribe([this, &lifetime](auto) {
            SetButtonsState(EBtnType::melee, true);
            lvl->UnitBought
                .Subscribe([this, &lifetime](CCell*) {
                    // This runs at the purchase, not at the subscription, so the level and its
                    // grid are looked up afresh; without a grid there is no merge to listen for.
                    CBattleGrid* levelGrid = lvl ? lvl->grid.Get() : nullptr;
                    if (levelGrid == nullptr) {
                        return;
                    }
                    levelGrid->ItemMerged
                        .Subscribe([this](auto) { SetButtonsState(EBtnType::fight, true); })
                        .AddTo(lifetime);
                })
                .AddTo(lifetime);
        })
        .AddTo(lifetime);
    t.State4.Subscribe([this](auto) { SetButtonsState(EBtnType::all, true); }).AddTo(lifetime);
}

void GameScreen::SetButtonsState(EBtnType type, bool state) {
    // The visibility of all three buttons is worked out before the first is touched, so a type
    // that makes ButtonsShownFor throw leaves them as they were.
    const ButtonsShown shown = ButtonsShownFor(type, state);
    if (meleeButton) {
        meleeButton->Owner().SetActive(shown.melee);
    }
    if (rangeButton) {
        rangeButton->Owner().SetActive(shown.range);
    }
    if (fightButton) {
        fightButton->Owner().SetActive(shown.fight);
    }
    // Both buy buttons are evaluated whichever type was passed, since a call for one type also
    // sets the visibility of the others.
    InteractionBtnSub(EBtnType::melee);
    InteractionBtnSub(EBtnType::range);
}

// Expects melee or range: a type other than range picks the melee widgets. The guard matters
// because the method is public and can be called before Init has found the helper and the level.
void GameScreen::InteractionBtnSub(EBtnType type) {
    if (!economyHelper || !lvl) {
        return;
    }
    BuyButton button = type == EBtnType::range ? RangeBuyButton() : MeleeBuyButton();
    EvaluateBuyButton(type, *economyHelper, lvl->HasFreeCells.Value(), button);
}

// Bundles plain pointers taken from the references at the moment of the call. InteractionBtnSub
// builds the bundle anew each time and does not store it; a widget not set in the editor arrives
// as null.
BuyButton GameScreen::MeleeBuyButton() const {
    return {meleeButton.Get(), meleeCostText.Get(), meleeGrayscale.Get()};
}

BuyButton GameScreen::RangeBuyButton() const {
    return {rangeButton.Get(), rangeCostText.Get(), rangeGrayscale.Get()};
}

void GameScreen::SetGridState(bool state) {
    if (grid) {
        grid->Owner().SetActive(state);
    }
    if (gridBg) {
        gridBg->SetActive(state);
    }
}

// This handler and the two after it only forward the click to a command of MGame; the guard covers
// a call before Init has resolved it.
void GameScreen::MeleeButtonClickedHandler() {
    if (_mGame) {
        _mGame->MeleeButtonClicked.Execute();
    }
}

void GameScreen::RangeButtonClickedHandler() {
    if (_mGame) {
        _mGame->RangeButtonClicked.Execute();
    }
}

void GameScreen::FightButtonClickedHandler() {
    if (_mGame) {
        _mGame->FightButtonClicked.Execute();
    }
}
