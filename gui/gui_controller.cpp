/*
 * Runs one show of a pooled controller from set-up to close. SetEnvironment supplies the MGui that
 * Setup reads for sorting, enabling starts Init inside shown_, and AnimateOpen and AnimateClose
 * pick an animation and finish through CompleteOpen or CompleteClose, which raise OnOpen and
 * OnClose. The cross-fade and animator paths share currentAnimationRoutine, so starting one stops
 * the other. AnimateClose, disabling and Dispose end the tasks of the show, and Dispose clears the
 * flags for the next one.
 */
#include "gui/gui_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "common/log/vessmark_log.h"
#include "common/routines/gentle_animation.h"
#include "engine/anim/animator.h"
#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "gui/mgui.h"
#include "gui/popup/gui_popup_tweener.h"

namespace Vessmark::Gui {

namespace {

constexpr const char* kOpenClip = "open";
constexpr const char* kCloseClip = "close";

}  // namespace

// Takes over the configured values only. The MGui link, sorting order, animation handle,
// subscriptions and show flags start at their defaults, so a copy has its own first enable and
// does not share a running show.
GuiController::GuiController(const GuiController& other)
    : GuiControllerBase(other),
      forceNoAutoSorting(other.forceNoAutoSorting),
      IsModal(other.IsModal),
      _animationType(other._animationType),
      _gentleAnimation(other._gentleAnimation),
      _popupTweener(other._popupTweener),
      _crossFadeSpeed(other._crossFadeSpeed),
      _openSpeed(other._openSpeed),
      _closeSpeed(other._closeSpeed) {}

// Assigns the same values as the copy constructor, and the target keeps its own show state. A new
// configurable field has to be added in both places.
GuiController& GuiController::operator=(const GuiController& other) {
    GuiControllerBase::operator=(other);
    forceNoAutoSorting = other.forceNoAutoSorting;
    IsModal = other.IsModal;
    _animationType = other._animationType;
    _gentleAnimation = other._gentleAnimation;
    _popupTweener = other._popupTweener;
    _crossFadeSpeed = other._crossFadeSpeed;
    _openSpeed = other._openSpeed;
    _closeSpeed = other._closeSpeed;
    return *this;
}

void GuiController::SetGentleAnimation(Common::GentleAnimation* animation) {
    _gentleAnimation = animation;
}

void GuiController::SetPopupTweener(GuiPopupTweener* tweener) {
    _popupTweener = tweener;
}

MGui* GuiController::GuiManager() const {
    return _mGui.Get();
}

// Has to come before Setup, which reads the sorting orders from this MGui.
void GuiController::SetEnvironment(MGui& gui) {
    _mGui = &gui;
}

void GuiController::OnObjectEnabled() {
    if (firstEnable) {
        firstEnable = false;
        return;
    }
    // The scope is opened before Init runs in it, so that ending the show also stops a waiting
    // Init.
    shown_.Begin();
    // An error inside Init is reported by the task itself; the enable goes on.
    (void)shown_.Run([this] { return Init(); });
}

// An animation set beforehand wins; otherwise the object itself is searched, then its direct
// children in order.
void GuiController::OnObjectFirstFrame() {
    if (_closing || _gentleAnimation) {
        return;
    }
    _gentleAnimation = Owner().GetComponent<Common::GentleAnimation>();
    if (_gentleAnimation) {
        return;
    }
    for (engine::SceneObject* child : Owner().Children()) {
        if (auto* animation = child->GetComponent<Common::GentleAnimation>()) {
            _gentleAnimation = animation;
            return;
        }
    }
}

void GuiController::OnObjectDisabled() {
    EndShow();
}

// Tasks end before the groups are cleared, so an Init stopped here cannot resume and subscribe to
// a group that was just emptied.
void GuiController::EndShow() {
    shown_.End();
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
}

void GuiController::Setup(DisplayMode mode) {
    GuiControllerBase::Setup(mode);
    engine::ui::Canvas* canvas = OwnCanvas();
    if (canvas == nullptr) {
        return;
    }
    _sortingOrder = canvas->SortingOrder();
    if (!forceNoAutoSorting) {
        // With a current maximum of 4 and a root order of 100, _sortingOrder becomes 6 and the
        // canvas gets 106. Without an MGui both count as 0 and the canvas gets 2.
        _sortingOrder = (_mGui ? _mGui->GetCurrentMaxSortingOrder() : 0) + 2;
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder((_mGui ? _mGui->RootSortingOrder() : 0) + _sortingOrder);
    }
    if (Owner().GetComponent<engine::ui::GraphicRaycaster>() == nullptr) {
        Owner().AddComponent<engine::ui::GraphicRaycaster>();
    }
}

void GuiController::ResetSortingOrder() {
    if (engine::ui::Canvas* canvas = OwnCanvas()) {
        canvas->SetSortingOrder((_mGui ? _mGui->RootSortingOrder() : 0) + 2);
    }
}

void GuiController::CompleteOpen() {
    // Set before the callback so that OnOpen already sees IsDialogOpened as true.
    _isDialogOpened = true;
    OnOpen();
}

void GuiController::StartCrossFade(float from, float to, Action completion) {
    StopCurrentAnimationRoutine();
    SetAlpha(from);
    if (!Owner().ActiveInHierarchy()) {
        SetAlpha(to);
        completion();
        return;
    }
    currentAnimationRoutine =
        CrossFadeAlpha(to, _crossFadeSpeed, 0.0f, [this, completion = std::move(completion)] {
            // Cleared before the completion runs, because the completion may start another
            // animation whose handle must not be wiped.
            currentAnimationRoutine = {};
            completion();
        });
}

void GuiController::PlayGentle(GentleAnimationType clip, Action completion) {
    StopCurrentAnimationRoutine();
    if (!_gentleAnimation) {
        Common::VessmarkLog::LogWarningFormat("No GentleAnimation for {0}",
                                              engine::NamesOf(typeid(*this)).shortName);
        completion();
        return;
    }
    // The clip is not held by currentAnimationRoutine, so StopCurrentAnimationRoutine does not
    // reach it and it is stopped separately.
    _gentleAnimation->Stop();
    _gentleAnimation->PlayClipByIndex(
        static_cast<int>(clip),
        [completion = std::move(completion)](std::string_view) { completion(); });
}

void GuiController::AnimateOpen() {
    if (_animationDisabled) {
        CompleteOpen();
        return;
    }
    switch (_animationType) {
        case AnimationType::None:
            CompleteOpen();
            return;
        case AnimationType::Animator:
            Animate(kOpenClip, _openSpeed, [this] { CompleteOpen(); });
            return;
        case AnimationType::GentleAnimation:
            PlayGentle(GentleAnimationType::Open, [this] { CompleteOpen(); });
            return;
        case AnimationType::CrossFade:
            StartCrossFade(0.0f, 1.0f, [this] { CompleteOpen(); });
            return;
        case AnimationType::PopupTweener:
            // The close fades the controller out, so an open of a reused one shows it again.
            StopCurrentAnimationRoutine();
            SetAlpha(1.0f);
            // Opened as soon as the elements start popping.
            if (GuiPopupTweener* tweener = _popupTweener.Get()) {
                tweener->StartOpenTween();
            } else {
                Common::VessmarkLog::LogWarningFormat("No PopupFX for {0}",
                                                      engine::NamesOf(typeid(*this)).shortName);
            }
            CompleteOpen();
            return;
    }
}

void GuiController::AnimateClose() {
    _closing = true;
    // Whatever Init still waits for belongs to the show that is ending.
    shown_.End();
    if (_animationDisabled) {
        CompleteClose();
        return;
    }
    switch (_animationType) {
        case AnimationType::None:
            CompleteClose();
            return;
        case AnimationType::Animator:
            // A running routine here is a clip still being timed. It is cut off together with its
            // callback and the close completes directly, so a second call during the close clip
            // raises OnClose once, not twice.
            if (currentAnimationRoutine.IsRunning()) {
                StopCurrentAnimationRoutine();
                CompleteClose();
            } else {
                Animate(kCloseClip, _closeSpeed, [this] { CompleteClose(); });
            }
            return;
        case AnimationType::GentleAnimation:
            PlayGentle(GentleAnimationType::Close, [this] { CompleteClose(); });
            return;
        case AnimationType::CrossFade:
        case AnimationType::PopupTweener:
            StartCrossFade(1.0f, 0.0f, [this] { CompleteClose(); });
            return;
    }
}

float GuiController::GetAnimationTime(std::string_view animationName, float speed,
                                      bool activateAnimation) {
    float longest = 0.0f;
    for (engine::anim::Animator* animator :
         Owner().GetComponentsInChildren<engine::anim::Animator>()) {
        animator->SetSpeed(speed);
        for (const engine::anim::AnimationClip* clip : animator->Clips()) {
            if (clip->name != animationName) {
                continue;
            }
            if (activateAnimation) {
                animator->SetTrigger(animationName);
            }
            longest = std::max(longest, clip->length);
            break;
        }
    }
    // Clips of 0.5 and 1.2 seconds at speed 2 give 0.6; with no matching clip the result is 0. The
    // speed must not be 0, which Animate checks before it gets here.
    return longest / speed;
}

void GuiController::Animate(std::string_view animationName, float speed, Action done) {
    StopCurrentAnimationRoutine();
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        // A clip played at no speed (or backwards) would never end.
        OwningRuntime().Log().Error(fmt::format(
            "{0}: animation \"{1}\" needs a positive speed, not {2}; it completes at once",
            engine::NamesOf(typeid(*this)).shortName, animationName, speed));
        done();
        return;
    }
    if (!Owner().ActiveInHierarchy()) {
        done();
        return;
    }
    currentAnimationRoutine = engine::StartRoutine(
        *this, [&] { return AnimatorTiming(std::string(animationName), speed, std::move(done)); });
}

// Takes the name by value: the coroutine keeps its parameters across the wait, while a string_view
// could outlive the text it points to.
engine::Task<> GuiController::AnimatorTiming(std::string animationName, float speed, Action done) {
    const float seconds = GetAnimationTime(animationName, speed, true);
    // Both branches wait, so `done` runs after Animate has stored the handle, even when no clip
    // matches.
    if (seconds > 0.0f) {
        co_await engine::Delay(seconds);
    } else {
        co_await engine::NextFrame();
    }
    currentAnimationRoutine = {};
    done();
}

// Stopping drops the pending completion: a caller that still needs it has to complete by itself,
// as AnimateClose does.
void GuiController::StopCurrentAnimationRoutine() {
    engine::StopRoutine(currentAnimationRoutine);
    currentAnimationRoutine = {};
}

// Without an MGui nothing happens and OnClose is not raised; CloseImmediate raises it itself in
// either case.
void GuiController::Close() {
    if (MGui* gui = _mGui.Get()) {
        gui->Close(*this, true);
    }
}

void GuiController::CloseImmediate() {
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    if (MGui* gui = _mGui.Get()) {
        gui->Close(*this, false);
    }
    OnClose();
}

bool GuiController::OnAndroidBackButton() {
    if (!IsDialogMode(Mode())) {
        return false;
    }
    Close();
    return true;
}

// Leaves firstEnable as it is, so a reused instance runs Init on its next enable.
void GuiController::Dispose() {
    EndShow();
    _isDialogOpened = false;
    _closing = false;
}

}  // namespace Vessmark::Gui
