#pragma once

#include "app/config/enums.h"
#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/tutorial/c_tutorial.h"

#include <optional>

#include <glm/vec3.hpp>

class CCell;
class CLevelData;
class MData;
class MGame;
class MGridHelper;
class MWorld;
namespace Vessmark::Gui {
class MGui;
}

// The tutorial of the first rounds. The step lives in MData.Titorial (0 to 2, 3 finished) with
// MData.IsConditionCompleted (Fight was pressed in this step). Every showing of the game screen
// displays the step through the CTutorial on it: a step command that the screen answers by
// showing only the step's button, a pulsing finger on that button and, in step 2, a finger
// sliding one melee item onto another. Pressing Fight hides the fingers and marks the step's
// condition; the end of a round moves the step on when its result allows.
class STutorial final : public RxECS::Core::OnComponentSystem<CTutorial> {
public:
    void StateConditionComplete(bool state);
    void TutorialStateInc();

    // Display of the step, as the showing chose it.
    void StateConditionCompleted(CTutorial& t);
    void State1Condition(CTutorial& t);
    void State2Condition(CTutorial& t);
    void State3Condition(CTutorial& t);

    // The buy finger on a button of the game screen in the GUI stack, or else of the game screen
    // holding `t`; none (with a warning line) when there is neither. `type` all throws
    // std::out_of_range("type").
    void SetBuyFinger(CTutorial& t, EBtnType type);
    void ActivateBuyFinger(CTutorial& t, EBtnType type);
    void ResetBuyFinger(CTutorial& t);
    // Shows the merge finger; while the fingers' container is itself active it is placed on
    // `lastCell` and slides to the strongest other melee item.
    void MergeFingerAdjustPosition(CCell& lastCell, CTutorial& t);
    void ResetMergeFinger(CTutorial& t);
    // The world position of the shown game screen's button for `type`, or nothing when no game
    // screen is in the GUI stack.
    std::optional<glm::vec3> GetBtnPos(EBtnType type) const;

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CTutorial& t) override;

private:
    void OnTutorialLevelLoaded(CTutorial& t);
    void OnTutorialRoundFinished();
    // The restart of the merge finger at every move of step 2, replacing the one before.
    void FollowMovedItems(CTutorial& t);

    engine::Ref<MData> _data;
    engine::Ref<MGame> _game;
    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::Ref<MWorld> _world;
    engine::Ref<MGridHelper> _gridHelper;
    engine::Ref<CLevelData> lvl;
    // The component that registered last, whose level-loaded subscriptions the first finished
    // round of a run ends.
    engine::Ref<CTutorial> _lastRegistered;
};
