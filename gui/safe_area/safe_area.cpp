/*
 * Fits a rect once, in three stages: creation finds the panel, the first frame starts a routine,
 * and the routine calls Refresh, which passes the screen's values to ApplySafeArea.
 */
#include "gui/safe_area/safe_area.h"

#include <functional>

#include "engine/async/frame_waits.h"
#include "engine/async/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "gui/safe_area/safe_area_rules.h"

namespace Vessmark::Gui {

namespace {

// Takes the action by value so that the coroutine owns it across the wait; a reference could
// dangle by then.
engine::Task<> AtFrameEnd(std::function<void()> action) {
    co_await engine::EndOfFrame();
    action();
}

}  // namespace

void SafeArea::OnObjectCreated() {
    panel = engine::ui::AsRect(&GetTransform());
    if (!panel) {
        OwningRuntime().Log().Error("Cannot apply safe area - no RectTransform found on " +
                                    Owner().Name());
        OwningRuntime().Destroy(Owner());
    }
}

void SafeArea::OnObjectFirstFrame() {
    // Empty after a failed OnObjectCreated, and then nothing is scheduled.
    if (panel) {
        engine::StartRoutine(*this, [this] { return AtFrameEnd([this] { Refresh(); }); });
    }
}

void SafeArea::Refresh() {
    const auto& screen = OwningRuntime().Service<engine::input::Screen>();
    safeAreaRect = screen.SafeArea();
    if (engine::ui::RectTransform* rect = panel.Get()) {
        ApplySafeArea(*rect, safeAreaRect, screen.Size());
    }
}

}  // namespace Vessmark::Gui
