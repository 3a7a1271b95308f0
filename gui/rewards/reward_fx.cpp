/*
 * Sets up the refs through which RewardAnimator fades and places an icon; MakeIcon calls Init
 * before the icon joins the pool.
 */
#include "gui/rewards/reward_fx.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Gui {

void RewardFX::Init() {
    engine::ui::CanvasGroup* group = Owner().GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        group = &Owner().AddComponent<engine::ui::CanvasGroup>();
    }
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    canvasGroup = group;
    rectTransform = engine::ui::AsRect(&GetTransform());
    // Reported but not fatal: the animator skips anchored placement for such an icon and animates
    // its plain transform.
    if (!rectTransform) {
        OwningRuntime().Log().Error("RewardFX object should have RectTransform component");
    }
}

}  // namespace Vessmark::Gui
