/*
 * Fits root screen-space canvases to the screen and supplies the scale that fit uses. Enabling a
 * canvas registers it with the UiSystem and places it at once; changing its render mode or a
 * scaler setting runs the same placement again through ApplyScreenGeometry. Nested canvases find
 * their root by climbing enabled ancestors, and take the scale from it and, unless they override
 * it, the sorting order.
 */
#include "engine/ui/canvas.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

RectTransform* Canvas::Rect() const {
    return AsRect(&GetTransform());
}

Canvas* Canvas::ParentCanvas() const {
    // The search starts at the parent so that a canvas does not find itself. A disabled canvas is
    // passed over, which makes the canvases below it roots if nothing enabled is higher.
    for (SceneObject* object = Owner().Parent(); object != nullptr; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) {
        root = parent;
    }
    return *root;
}

int Canvas::EffectiveSortingOrder() {
    if (overrideSorting_ || IsRootCanvas()) {
        return sortingOrder_;
    }
    return RootCanvas().sortingOrder_;
}

float Canvas::ScaleFactor() {
    const Canvas& root = RootCanvas();
    const auto* scaler = root.Owner().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    ApplyScreenGeometry();
}

void Canvas::ApplyScreenGeometry() {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !IsActiveAndEnabled() || !IsRootCanvas()) {
        return;
    }
    RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const auto& screen = OwningRuntime().Service<input::Screen>();
    const float scale = ScaleFactor();
    const glm::vec2 size = screen.Size();
    rect->SetLocalScale({scale, scale, scale});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    // Size times local scale gives screen pixels again: at 540 pixels wide and a factor of 0.5 the
    // rectangle is 1080 units wide.
    rect->SetSizeDelta(size / scale);
    rect->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetPosition({size.x * 0.5f, size.y * 0.5f, 0.0f});
}

void Canvas::OnObjectEnabled() {
    if (Rect() == nullptr) {
        OwningRuntime().Log().Error(
            fmt::format("Canvas on \"{0}\" needs a RectTransform; it is not shown", Name()));
        // Returning before AddCanvas keeps a canvas without a rectangle out of the UiSystem.
        return;
    }
    OwningRuntime().Service<UiSystem>().AddCanvas(*this);
    ApplyScreenGeometry();
}

void Canvas::OnObjectDisabled() {
    if (auto* system = OwningRuntime().FindService<UiSystem>()) {
        system->RemoveCanvas(*this);
    }
}

void CanvasScaler::SetMode(Mode mode) {
    mode_ = mode;
    Reapply();
}

float CanvasScaler::ScaleFactor() const {
    if (mode_ == Mode::ConstantPixelSize) {
        return scaleFactor_;
    }
    // Only the width counts: a 540-pixel screen over the default 1080 gives 0.5. The divisor is
    // above zero because SetReferenceResolution refuses other values.
    return static_cast<float>(OwningRuntime().Service<input::Screen>().Width()) /
           referenceResolution_.x;
}

void CanvasScaler::SetScaleFactor(float factor) {
    // ApplyScreenGeometry divides by this factor, so zero must not get through; NaN needs the
    // finite test because the comparison with zero does not catch it.
    if (!std::isfinite(factor) || factor <= 0.0f) {
        OwningRuntime().Log().Error(
            fmt::format("CanvasScaler: refused scale factor {0} on \"{1}\"", factor, Name()));
        return;
    }
    scaleFactor_ = factor;
    Reapply();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    if (!std::isfinite(resolution.x) || !std::isfinite(resolution.y) || resolution.x <= 0.0f ||
        resolution.y <= 0.0f) {
        OwningRuntime().Log().Error(
            fmt::format("CanvasScaler: refused reference resolution on \"{0}\"", Name()));
        return;
    }
    referenceResolution_ = resolution;
    Reapply();
}

void CanvasScaler::Reapply() {
    if (auto* canvas = Owner().GetComponent<Canvas>()) {
        canvas->ApplyScreenGeometry();
    }
}

}  // namespace engine::ui
