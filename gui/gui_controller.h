#pragma once

#include <string_view>

#include "engine/async/lifetime.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable_group.h"
#include "gui/gui_controller_base.h"

namespace Vessmark::Common {
class GentleAnimation;
}

namespace Vessmark::Gui {

class GuiPopupTweener;
class MGui;

// The base of every screen, dialog and panel MGui shows: its open and close animation, the
// automatic sorting of dialog canvases, the link back to MGui, and the set-up hook Init with the
// two groups its subscriptions go into.
//
// Init runs on every enable but the instance's first; the GUI pool enables each instance once
// before handing it out, so every show runs it. Init is a task of the show: when the controller
// starts closing, is disposed or disabled, an Init still waiting stops where it waits, and
// LifetimeDisposables and ButtonBindings are cleared, so nothing it subscribed outlives the show.
class GuiController : public GuiControllerBase {
public:
    enum class AnimationType {
        None = 0,
        Animator = 1,
        GentleAnimation = 2,
        CrossFade = 3,
        PopupTweener = 4
    };
    enum class GentleAnimationType { Open = 0, Close = 1 };

    // Editor values.
    AnimationType GetAnimationType() const { return _animationType; }
    void SetAnimationType(AnimationType type) { _animationType = type; }
    void SetCrossFadeSpeed(float speed) { _crossFadeSpeed = speed; }
    void SetOpenSpeed(float speed) { _openSpeed = speed; }
    void SetCloseSpeed(float speed) { _closeSpeed = speed; }
    void SetGentleAnimation(Common::GentleAnimation* animation);
    // The open animation of the PopupTweener type.
    void SetPopupTweener(GuiPopupTweener* tweener);
    bool forceNoAutoSorting = false;
    // When true a click on the modal blocker leaves this dialog open.
    bool IsModal = false;

    // The canvas's order above the root canvas.
    int SortingOrder() const { return _sortingOrder; }
    MGui* GuiManager() const;
    bool IsDialogOpened() const { return _isDialogOpened; }
    bool IsClosing() const { return _closing; }

    virtual void SetEnvironment(MGui& gui);
    void Setup(DisplayMode mode) override;
    // Canvas order = root canvas order + 2; SortingOrder keeps its value.
    void ResetSortingOrder();
    void AnimateOpen() override;
    void AnimateClose() override;
    // From now on open and close complete at once, for good.
    void DisableAnimation() { _animationDisabled = true; }
    // Sets `speed` on the animators of the object and its active children, triggers the first
    // clip named `animationName` of each (with `activateAnimation`) and returns the longest such
    // clip's length over `speed`.
    float GetAnimationTime(std::string_view animationName, float speed, bool activateAnimation);
    virtual void StopCurrentAnimationRoutine();
    void Close() override;
    virtual void CloseImmediate();
    bool OnAndroidBackButton() override;
    void Dispose() override;

protected:
    GuiController() = default;
    GuiController(const GuiController& other);
    GuiController& operator=(const GuiController& other);

    // The set-up of one show; the base does nothing. Started without waiting.
    virtual engine::Task<> Init() { return engine::CompletedTask(); }
    // Plays the animator clips named `animationName` and calls `done` after their length.
    void Animate(std::string_view animationName, float speed, Action done);

    void OnObjectEnabled() override;
    void OnObjectFirstFrame() override;
    void OnObjectDisabled() override;

    engine::rx::DisposableGroup& LifetimeDisposables() { return _lifetimeDisposables; }
    engine::rx::DisposableGroup& ButtonBindings() { return _buttonBindings; }

private:
    engine::Task<> AnimatorTiming(std::string animationName, float speed, Action done);
    void CompleteOpen();
    void CompleteClose() { OnClose(); }
    void StartCrossFade(float from, float to, Action completion);
    // Clip 0 opens, clip 1 closes; without a frame-stepped animation it completes at once.
    void PlayGentle(GentleAnimationType clip, Action completion);
    void EndShow();

    AnimationType _animationType = AnimationType::CrossFade;
    engine::Ref<Common::GentleAnimation> _gentleAnimation;
    engine::Ref<GuiPopupTweener> _popupTweener;
    float _crossFadeSpeed = 4.0f;
    float _openSpeed = 1.0f;
    float _closeSpeed = 1.0f;
    engine::Ref<MGui> _mGui;
    bool _isDialogOpened = false;
    bool _closing = false;
    bool _animationDisabled = false;
    int _sortingOrder = 0;
    engine::rx::DisposableGroup _lifetimeDisposables;
    engine::rx::DisposableGroup _buttonBindings;
    bool firstEnable = true;
    engine::RoutineHandle currentAnimationRoutine;
    // The tasks of the current show: Init and what it starts.
    engine::Lifetime shown_;
};

}  // namespace Vessmark::Gui
