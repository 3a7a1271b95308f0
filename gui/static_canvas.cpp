/*
 * Keeps one canvas per Runtime in a service record and decides on each update whether that canvas
 * takes input. Creation claims the record, and destruction clears it only if this canvas holds it,
 * so a rejected duplicate does not unseat the live one. Updates work from a cached list of
 * animators, rebuilt when the child count changes, and IsAnimating judges each of them by its
 * layer 0 state.
 */
#include "gui/static_canvas.h"

#include <limits>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"

namespace Vessmark::Gui {

namespace {

// The smallest positive float, a denormal.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

struct StaticCanvasInstance {
    engine::Ref<StaticCanvas> canvas;
};

}  // namespace

StaticCanvas::StaticCanvas()
    : trackedStates{engine::anim::NameToHash("Open"), engine::anim::NameToHash("Close")} {}

// The input block, cached animators, child count and own canvas group are not copied but start at
// their defaults, so the copy collects animators from its own children.
StaticCanvas::StaticCanvas(const StaticCanvas& other)
    : CanvasBase(other),
      fadeCanvasGroup(other.fadeCanvasGroup),
      trackedStates(other.trackedStates) {}

StaticCanvas* StaticCanvas::Instance() {
    engine::Runtime* runtime = engine::Runtime::Current();
    StaticCanvasInstance* held =
        runtime != nullptr ? runtime->FindService<StaticCanvasInstance>() : nullptr;
    return held != nullptr ? held->canvas.Get() : nullptr;
}

glm::vec2 StaticCanvas::ReferenceResolution() {
    if (Scaler() == nullptr) {
        FetchScaler();
    }
    return Scaler() != nullptr ? Scaler()->ReferenceResolution()
                               : engine::ui::CanvasScaler::kReferenceResolution;
}

void StaticCanvas::OnObjectCreated() {
    StaticCanvasInstance& held = OwningRuntime().Service<StaticCanvasInstance>();
    if (held.canvas && held.canvas.Get() != this) {
        // The duplicate returns before the base set-up, and the record keeps pointing at the first
        // canvas.
        OwningRuntime().Destroy(Owner());
        return;
    }
    held.canvas = this;
    CanvasBase::OnObjectCreated();
}

void StaticCanvas::OnObjectDestroyed() {
    // The instance is cleared so that a later static canvas can take over.
    if (auto* held = OwningRuntime().FindService<StaticCanvasInstance>();
        held != nullptr && held->canvas.Get() == this) {
        held->canvas = nullptr;
    }
    CanvasBase::OnObjectDestroyed();
}

bool StaticCanvas::IsAnimating(const engine::anim::Animator& animator) const {
    const engine::anim::StateInfo state = animator.CurrentStateInfo(0);
    // A looping state has no end to wait for, and a stopped or reversed one would not advance to
    // 1, so neither may hold input back.
    if (state.loop || state.speed < kEpsilon) {
        return false;
    }
    if (state.shortNameHash != trackedStates[0] && state.shortNameHash != trackedStates[1]) {
        return false;
    }
    // In float arithmetic 1.0f - kEpsilon rounds to 1.0f, so 0.5 counts as animating while 0 and 1
    // do not.
    return state.normalizedTime > kEpsilon && state.normalizedTime < 1.0f - kEpsilon;
}

void StaticCanvas::OnObjectUpdate() {
    const int children = static_cast<int>(Owner().ChildCount());
    if (children != childCount) {
        childCount = children;
        currentAnimators.clear();
        for (engine::anim::Animator* animator :
             Owner().GetComponentsInChildren<engine::anim::Animator>()) {
            // Both states are required; an animator with just one of them is not tracked and
            // cannot block input.
            if (animator->HasState(0, trackedStates[0]) &&
                animator->HasState(0, trackedStates[1])) {
                currentAnimators.emplace_back(animator);
            }
        }
        // Interactability stays as it was on the update that rebuilds the list; the new animators
        // are first judged on a later one.
        return;
    }
    bool blocked = _inputBlocked;
    for (const auto& animator : currentAnimators) {
        if (!blocked && animator && IsAnimating(*animator)) {
            blocked = true;
        }
    }
    if (!canvasGroup) {
        canvasGroup = Owner().GetComponent<engine::ui::CanvasGroup>();
    }
    if (canvasGroup) {
        canvasGroup->SetInteractable(!blocked);
    }
}

}  // namespace Vessmark::Gui
