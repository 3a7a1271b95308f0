/*
 * Turns a scene object into the pixel at which a pointer would touch it. A rectangle under an
 * overlay canvas converts directly; everything else is projected through the main camera. Both
 * ways meet in one check for finite coordinates, and each failure returns a message instead of a
 * point.
 */
#include "apps/script/screen_point.h"

#include <fmt/format.h>

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace script {

namespace {

ScreenPoint Refused(std::string error) {
    return {false, {0.0f, 0.0f}, std::move(error)};
}

// The midpoint of two opposite corners is the centre wherever the pivot lies and however the
// rectangle is turned.
glm::vec3 WorldCentre(const engine::ui::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

ScreenPoint ScreenPointOf(engine::Runtime& runtime, const engine::SceneObject& object) {
    const auto* rect = engine::ui::AsRect(&object.GetTransform());
    auto* canvas = object.GetComponentInParent<engine::ui::Canvas>(true);
    const glm::vec3 world = rect != nullptr ? WorldCentre(*rect) : object.GetTransform().Position();
    glm::vec2 point;
    // The render mode is read from the root canvas, so a canvas nested in an overlay takes this
    // branch too.
    if (rect != nullptr && canvas != nullptr &&
        canvas->RootCanvas().GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay) {
        // A screen-space canvas's world space is the screen's pixels.
        point = engine::ui::WorldToScreenPoint(world);
    } else {
        const auto* cameras = runtime.FindService<engine::Cameras>();
        const engine::Camera* camera = cameras != nullptr ? cameras->Main() : nullptr;
        if (camera == nullptr) {
            return Refused(fmt::format("no main camera shows \"{}\"", object.Name()));
        }
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // Written as a negation so that a NaN depth is refused along with zero and negative ones.
        if (!(screen.z > 0.0f)) {
            return Refused(fmt::format("\"{}\" is not in front of the main camera", object.Name()));
        }
        point = {screen.x, screen.y};
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return Refused(fmt::format("\"{}\" has no finite place on screen", object.Name()));
    }
    return {true, point, {}};
}

}  // namespace script
