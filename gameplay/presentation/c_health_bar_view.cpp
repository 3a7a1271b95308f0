/*
 * Links a health bar to the unit and the canvas above it at creation, and computes the share of
 * health that SHealthBarView shows as its fill.
 */
#include "gameplay/presentation/c_health_bar_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "gameplay/battle/c_recruit.h"

void CHealthBarView::OnComponentCreation() {
    recruit = Owner().GetComponentInParent<CRecruit>(true);
    canvas = Owner().GetComponentInParent<engine::ui::Canvas>(true);
    if (!recruit || !canvas) {
        OwningRuntime().Log().Error(fmt::format("[CHealthBarView] \"{}\" has no {} above it",
                                                Owner().Name(), !recruit ? "CRecruit" : "canvas"));
    }
}

float HealthBarFill(float curHp, float fullHealth) {
    if (!(fullHealth > 0.0f) || !std::isfinite(fullHealth) || !std::isfinite(curHp)) {
        return 0.0f;
    }
    // 30 of 120 gives 0.25, 150 of 120 is held at 1, and a health of -5 gives 0.
    return std::clamp(curHp / fullHealth, 0.0f, 1.0f);
}
