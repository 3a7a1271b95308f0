/*
 * Checks the screen on every update and rewrites the anchors through ApplySafeArea only when the
 * fitted area or the rect differs.
 */
#include "gui/safe_area/safe_area_fitter.h"

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "gui/safe_area/safe_area_rules.h"

namespace Vessmark::Gui {

// Inside an editor the choice is ignored, so even IOS acts there.
bool SafeAreaFitter::ActsFor(TargetPlatforms platforms, bool inEditor) {
    return inEditor || platforms == TargetPlatforms::All || platforms == TargetPlatforms::Android;
}

void SafeAreaFitter::OnObjectUpdate() {
    if (!rectTransform) {
        rectTransform = engine::ui::AsRect(&GetTransform());
    }
    engine::ui::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr || !ActsFor(platforms, OwningRuntime().App().IsEditor())) {
        return;
    }
    const auto& screen = OwningRuntime().Service<engine::input::Screen>();
    const engine::input::ScreenRect area =
        FittedArea(screen.SafeArea(), screen.Size(), fitHorizontaly, fitVerticaly);
    const engine::ui::Rect own = rect->GetRect();
    // An unchanged area alone is not enough to skip: the rect itself must match too, otherwise the
    // anchors are set again.
    if (area == lastSafeArea && area.position == own.min && area.size == own.size) {
        return;
    }
    lastSafeArea = area;
    ApplySafeArea(*rect, area, screen.Size());
}

}  // namespace Vessmark::Gui
