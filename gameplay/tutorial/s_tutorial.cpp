/*
 * Drives the tutorial from events of the world, the round flow and the grid. OnSystemEnable
 * resolves the managers and hears the round end; OnComponentRegistered ties each CTutorial to
 * level loading and to the Fight button. A loaded level chooses a display from the stored step and
 * condition, which sends a command to the screen and places the buy finger; the last step goes on
 * to the merge finger. The end of a round may advance the stored step, which the next display then
 * reads. Both fingers follow one pattern: reset first, then place and animate.
 */
#include "gameplay/tutorial/s_tutorial.h"

#include <stdexcept>

#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "common/u/u.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/filtering.h"
#include "engine/rx/timers.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/m_grid_helper.h"
#include "gameplay/screens/game_screen.h"
#include "gameplay/tutorial/tutorial_rules.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

namespace {

// The buy finger points this far right of the button's position, in world units.
constexpr glm::vec3 kBuyFingerOffset{90.0f, 0.0f, 0.0f};
// The pulse runs from full size to 0.9 in 0.4 s and back in another 0.4 s, so a full beat takes
// 0.8 s.
constexpr float kBuyFingerPulseScale = 0.9f;
constexpr float kBuyFingerPulseSeconds = 0.4f;
constexpr float kMergeFingerSlideSeconds = 1.0f;
// The step display waits this long, so that it comes after the round start has shown every
// button of the game screen.
constexpr double kStepDisplayDelay = 0.01;

// Turns a world point into a point of the given space and drops the depth, as anchored positions
// have two coordinates.
glm::vec2 InSpaceOf(const engine::Transform& space, glm::vec3 worldPoint) {
    const glm::vec3 local = space.InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

}  // namespace

engine::Task<> STutorial::OnSystemEnable() {
    // Only the managers the tutorial uses are awaited: one that is not there would hold the
    // tutorial for the whole resolution limit for nothing.
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    _world = co_await Managers::ResolveAsync<MWorld>();
    _gridHelper = co_await Managers::ResolveAsync<MGridHelper>();
    // Only these three are required. Without the GUI manager or the grid helper the tutorial still
    // runs: GetBtnPos then finds no screen, and the merge finger has no target to slide to.
    if (!_data || !_game || !_world) {
        OwningRuntime().Log().Error(
            "[STutorial] The player data, the round flow or the world did not register; there is "
            "no tutorial");
        co_return;
    }
    const int stored = _data->Titorial.Value();
    // The stored value is reported but not rewritten. The code that reads the step passes it
    // through StepOf, so a stored 7 acts as 3 and a stored -2 as 0.
    if (tutorial_rules::IsOutOfRange(stored)) {
        OwningRuntime().Log().Format(
            engine::LogType::Error,
            "[STutorial] The stored tutorial step {0} is not a step; {1} is used", stored,
            tutorial_rules::StepOf(stored));
    }
    // Heard here, not through the component on the game screen: the round end closes the screen
    // before it announces the result, and the step must move on however the screen closes.
    _game->OnRoundFinished.Subscribe([this](bool) { OnTutorialRoundFinished(); })
        .AddTo(LifetimeDisposables);
}

void STutorial::OnComponentRegistered(CTutorial& t) {
    if (!_data || !_game || !_world) {
        return;
    }
    // Taken again at every registration, because the purchase and grid subscriptions of the step
    // displays go to the level that is current now.
    lvl = _world->CurrentLevel.Value();
    _lastRegistered = &t;
    CTutorial* tutorial = &t;
    // Kept in roundDisp and not in the lifetime group, so that the end of a round can cut this
    // subscription alone while the Fight subscription below goes on.
    _world->LevelLoaded.Subscribe([this, tutorial](bool) { OnTutorialLevelLoaded(*tutorial); })
        .AddTo(t.roundDisp);
    _game->FightButtonClicked
        .Subscribe([this, tutorial](auto) {
            ResetBuyFinger(*tutorial);
            ResetMergeFinger(*tutorial);
            StateConditionComplete(true);
        })
        .AddTo(t.LifetimeDisposables);
}

void STutorial::OnTutorialLevelLoaded(CTutorial& t) {
    engine::Logger& log = OwningRuntime().Log();
    const tutorial_rules::Display display =
        tutorial_rules::DisplayFor(_data->Titorial.Value(), _data->IsConditionCompleted.Value());
    if (display == tutorial_rules::Display::none) {
        log.Log("<b><color=#b5f719>[_data.Titorial]</color></b> return");
        return;
    }
    // A completed condition is displayed at once, without the delay that the step displays take.
    if (display == tutorial_rules::Display::conditionCompleted) {
        StateConditionCompleted(t);
        log.Log("<b><color=#b5f719>[if _data.IsConditionCompleted.Value]</color></b> return");
        return;
    }
    CTutorial* tutorial = &t;
    engine::rx::Timer(kStepDisplayDelay)
        .Subscribe([this, tutorial](engine::rx::Unit) {
            OwningRuntime().Log().Log(
                "<b><color=#b5f719>[Observable.Timer switch _data.Titorial.Value]</color></b> "
                "return");
            // The step is read again when the timer fires, since it may have moved during the
            // delay. The timer belongs to the component's lifetime group, which is why the plain
            // pointer may be captured.
            switch (tutorial_rules::StepOf(_data->Titorial.Value())) {
                case 0:
                    State1Condition(*tutorial);
                    break;
                case 1:
                    State2Condition(*tutorial);
                    break;
                case 2:
                    State3Condition(*tutorial);
                    break;
                default:
                    // Finished meanwhile.
                    break;
            }
        })
        .AddTo(t.LifetimeDisposables);
    log.Log("<b><color=#b5f719>[STutorial]</color></b> LevelLoaded");
}

void STutorial::OnTutorialRoundFinished() {
    const int step = tutorial_rules::StepOf(_data->Titorial.Value());
    // StepAfterRound is only asked whether the step moves; TutorialStateInc does the write. At
    // step 1 with one win in a row it returns 2, so the step moves. At step 0 a win returns 0 and
    // nothing is written, so the condition set by Fight stays and the next display points at Fight
    // again.
    if (tutorial_rules::StepAfterRound(step, _data->WinsInARow.Value(),
                                       _data->LosesInARow.Value()) != step) {
        TutorialStateInc();
    }
    OwningRuntime().Log().Format(engine::LogType::Log,
                                 "<b><color=#b5f719>[OnRoundFinished Tutorial]</color></b> {0} {1}",
                                 _data->Titorial.Value(), _data->LosesInARow.Value());
    // For good: from now on a showing runs the level-loaded handler once, as it registers.
    if (CTutorial* last = _lastRegistered.Get()) {
        last->roundDisp.Dispose();
    }
}

void STutorial::TutorialStateInc() {
    // Adding one relies on StepAfterRound never skipping a step and never leaving step 3, which
    // keeps the stored value at 3 or below on that path. The condition is cleared as well, because
    // it belongs to the step just left.
    _data->Titorial = tutorial_rules::StepOf(_data->Titorial.Value()) + 1;
    StateConditionComplete(false);
    OwningRuntime().Log().Log("<b><color=#b5f719>[TutorialStateInc]</color></b> +");
}

// Only stores the flag; StateConditionCompleted, despite the similar name, is the one that changes
// the display.
void STutorial::StateConditionComplete(bool state) {
    _data->IsConditionCompleted = state;
    OwningRuntime().Log().Log("<b><color=#b5f719>[StateConditionComplete]</color></b> +");
}

void STutorial::StateConditionCompleted(CTutorial& t) {
    t.ConditionCompleted.Execute();
    ResetBuyFinger(t);
    SetBuyFinger(t, EBtnType::fight);
}

void STutorial::State1Condition(CTutorial& t) {
    t.State1.Execute();
    ResetBuyFinger(t);
    SetBuyFinger(t, EBtnType::fight);
}

// The finger starts on the range button and moves to Fight with each purchase in the level.
// Without a level it stays on the range button.
void STutorial::State2Condition(CTutorial& t) {
    t.State2.Execute();
    ResetBuyFinger(t);
    SetBuyFinger(t, EBtnType::range);
    if (!lvl) {
        return;
    }
    CTutorial* tutorial = &t;
    lvl->UnitBought
        .Subscribe([this, tutorial](CCell*) { ActivateBuyFinger(*tutorial, EBtnType::fight); })
        .AddTo(t.LifetimeDisposables);
}

// Runs in three stages: the finger points at the melee button, the first purchase swaps it for the
// merge finger, and a merge brings it back on the Fight button. The wait for the purchase can
// outlast the component and so holds a Ref that it checks, while the merge subscription ends with
// the component and may hold a plain pointer.
void STutorial::State3Condition(CTutorial& t) {
    OwningRuntime().Log().Log(
        "<b><color=#b5f719>[State3Condition]</color></b> SUBSCRIBE________________");
    t.State3.Execute();
    ResetBuyFinger(t);
    SetBuyFinger(t, EBtnType::melee);
    CBattleGrid* grid = lvl ? lvl->grid.Get() : nullptr;
    if (grid == nullptr) {
        OwningRuntime().Log().Warning(
            "[STutorial] The level has no merge grid; step 2 shows no merge finger");
        return;
    }
    // The wait for the first purchase outlives the showing, as the system's own.
    engine::Ref<CTutorial> tutorial(&t);
    (lvl->UnitBought | engine::rx::First())
        .Subscribe([this, tutorial](CCell* cell) {
            OwningRuntime().Log().Log(
                "<b><color=#b5f719>[_______________UnitBought]</color></b> +");
            CTutorial* shown = tutorial.Get();
            if (shown == nullptr) {
                return;
            }
            // The buy finger goes away even when the purchase reports no cell; only the merge
            // finger needs one.
            ResetBuyFinger(*shown);
            if (cell != nullptr) {
                MergeFingerAdjustPosition(*cell, *shown);
            }
            FollowMovedItems(*shown);
        })
        .AddTo(LifetimeDisposables);
    CTutorial* shown = &t;
    grid->ItemMerged
        .Subscribe([this, shown](auto) {
            // Following the moves must end here, or the next moved item would hide the finger on
            // Fight and bring the merge finger back.
            ResetMergeFinger(*shown);
            ActivateBuyFinger(*shown, EBtnType::fight);
            U::Disp::KillDisp({shown->meleeItemMovedDisp});
        })
        .AddTo(t.LifetimeDisposables);
}

void STutorial::FollowMovedItems(CTutorial& t) {
    CBattleGrid* grid = lvl ? lvl->grid.Get() : nullptr;
    if (grid == nullptr) {
        return;
    }
    // A showing that displayed step 2 twice has two waits for the first purchase; the second
    // one's restart replaces the first's, which would otherwise stay on the pooled grid.
    U::Disp::KillDisp({t.meleeItemMovedDisp});
    CTutorial* tutorial = &t;
    // Each move restarts the slide from the reported cell, as the old start or target may no
    // longer hold an item.
    t.meleeItemMovedDisp = grid->ItemMoved
                               .Subscribe([this, tutorial](CCell* cell) {
                                   ResetBuyFinger(*tutorial);
                                   if (cell != nullptr) {
                                       MergeFingerAdjustPosition(*cell, *tutorial);
                                   }
                               })
                               .AddTo(t.LifetimeDisposables);
}

namespace {

std::optional<glm::vec3> ButtonPosition(const GameScreen* screen, EBtnType type) {
    if (screen == nullptr) {
        return std::nullopt;
    }
    // Types other than melee and range fall through to the Fight button, so callers must rule out
    // the rest first; GetBtnPos does so by throwing.
    const engine::Ref<engine::ui::Button>& button = type == EBtnType::melee   ? screen->meleeButton
                                                    : type == EBtnType::range ? screen->rangeButton
                                                                              : screen->fightButton;
    if (!button) {
        return std::nullopt;
    }
    return button->GetTransform().Position();
}

}  // namespace

std::optional<glm::vec3> STutorial::GetBtnPos(EBtnType type) const {
    // Checked before the screen lookup, so a wrong type throws even when no screen is shown.
    if (type != EBtnType::melee && type != EBtnType::range && type != EBtnType::fight) {
        throw std::out_of_range("type");
    }
    Vessmark::Gui::IGuiManager* manager = _gui ? _gui->GuiManager.Value() : nullptr;
    return ButtonPosition(manager != nullptr ? manager->TryGet<GameScreen>() : nullptr, type);
}

// Call ResetBuyFinger first, as the callers here do: the new tween overwrites the handle without
// stopping the old one, and the early returns leave the finger in whatever state it had.
void STutorial::SetBuyFinger(CTutorial& t, EBtnType type) {
    engine::ui::RectTransform* finger = t._buyFinger.Get();
    if (finger == nullptr) {
        return;
    }
    std::optional<glm::vec3> button = GetBtnPos(type);
    if (!button) {
        // A pooled screen shown again registers its tutorial while the GUI manager is still
        // opening it, before it enters the stack: the screen holding the tutorial is the one.
        button = ButtonPosition(t.Owner().GetComponentInParent<GameScreen>(true), type);
    }
    const engine::SceneObject* holder = finger->Owner().Parent();
    const engine::SceneObject* space = holder != nullptr ? holder->Parent() : nullptr;
    if (!button || space == nullptr) {
        OwningRuntime().Log().Warning(
            "[STutorial] No game screen with that button is shown; the buy finger stays hidden");
        return;
    }
    finger->Owner().SetActive(true);
    // The offset is added in world units before the conversion: a button at x 200 puts the finger
    // at world x 290, whatever the scale of the target space.
    finger->SetAnchoredPosition(InSpaceOf(space->GetTransform(), *button + kBuyFingerOffset));
    t.buyFingerTween = engine::tween::ScaleTo(*finger, kBuyFingerPulseScale, kBuyFingerPulseSeconds)
                           .WithLoops(engine::tween::kEndlessLoops, engine::tween::LoopMode::Yoyo);
}

void STutorial::ActivateBuyFinger(CTutorial& t, EBtnType type) {
    ResetBuyFinger(t);
    SetBuyFinger(t, type);
}

void STutorial::ResetBuyFinger(CTutorial& t) {
    // The tween is stopped before the scale is restored, or it could write the scale again. The
    // restore matters because the next pulse starts from the current scale: left at 0.93, it would
    // only swing between 0.93 and 0.9.
    U::Tweens::KillTweens({t.buyFingerTween});
    if (engine::ui::RectTransform* finger = t._buyFinger.Get()) {
        finger->SetLocalScale(glm::vec3(1.0f));
        finger->Owner().SetActive(false);
    }
}

void STutorial::MergeFingerAdjustPosition(CCell& lastCell, CTutorial& t) {
    engine::ui::RectTransform* finger = t._mergeFinger.Get();
    if (finger == nullptr) {
        return;
    }
    finger->Owner().SetActive(true);
    // Tests the container's own switch, not that of its parents. When it is off, the finger is
    // made active but keeps its old position and any running slide.
    if (!t._fingersContainer || !t._fingersContainer->ActiveSelf()) {
        return;
    }
    U::Tweens::KillTweens({t.mergeFingerHint});
    const engine::Transform& space = t.parent ? *t.parent : finger->GetTransform();
    finger->SetAnchoredPosition(InSpaceOf(space, lastCell.GetTransform().Position()));
    CCell* target = nullptr;
    if (_gridHelper) {
        // The first match wins, so the order in which GetMelee returns the cells decides the
        // target. The starting cell and cells at level 0 are passed over.
        for (CCell* cell : _gridHelper->GetMelee()) {
            if (cell != &lastCell && cell->Level.Value() > 0) {
                target = cell;
                break;
            }
        }
    }
    if (target == nullptr) {
        OwningRuntime().Log().Warning(
            "[STutorial] No other melee item on the grid; the merge finger does not slide");
        return;
    }
    // Restart makes the finger jump back to the starting cell after each one-second slide, so it
    // shows the drag in one direction only.
    t.mergeFingerHint =
        engine::tween::MoveAnchoredTo(*finger, InSpaceOf(space, target->GetTransform().Position()),
                                      kMergeFingerSlideSeconds)
            .WithLoops(engine::tween::kEndlessLoops, engine::tween::LoopMode::Restart);
}

void STutorial::ResetMergeFinger(CTutorial& t) {
    // Stops the slide before hiding the finger. The position is left alone, as
    // MergeFingerAdjustPosition sets it before the next slide.
    U::Tweens::KillTweens({t.mergeFingerHint});
    if (engine::ui::RectTransform* finger = t._mergeFinger.Get()) {
        finger->SetLocalScale(glm::vec3(1.0f));
        finger->Owner().SetActive(false);
    }
}
