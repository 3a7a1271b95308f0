#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"

namespace engine::ui {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// A ray in world space, for pointer hits on world-space canvases.
struct WorldRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// The root of a UI tree, or a nested part of one. A root screen-space canvas covers the screen:
// each layout pass sets its rectangle to the screen size divided by its scale factor, its local
// scale to the factor and its centre to the screen's, so its world space is screen pixels. A
// nested canvas draws within its root's order unless it overrides the sorting. A disabled canvas
// hides its subtree from drawing and from pointer hits. Needs a RectTransform on its object.
class Canvas : public Behaviour {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);

    // The order among canvases: higher draws later and is hit first.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas with override sorting takes its own sorting order instead of its root's.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Extra vertex channels a shader of the canvas wants, as a bit mask; kept for the renderer.
    int AdditionalShaderChannels() const { return additionalShaderChannels_; }
    void SetAdditionalShaderChannels(int mask) { additionalShaderChannels_ = mask; }

    // True when no enabled canvas is above this one.
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The order this canvas draws at: its own when it is a root or overrides, else its root's.
    int EffectiveSortingOrder();
    // The root's scaler factor, or 1 without a scaler.
    float ScaleFactor();

    // World-space canvases are hit through the camera that shows them: it maps a screen point to
    // a world ray. Without one the canvas takes no pointer hits.
    using ScreenRayFunction = std::function<bool(glm::vec2 screenPoint, WorldRay& ray)>;
    void SetScreenRay(ScreenRayFunction function) { screenRay_ = std::move(function); }
    const ScreenRayFunction& ScreenRay() const { return screenRay_; }

    // Places a root screen-space canvas over the screen now (the layout pass does it each frame).
    void ApplyScreenGeometry();

    RectTransform* Rect() const;

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    Canvas* ParentCanvas() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    int additionalShaderChannels_ = 0;
    ScreenRayFunction screenRay_;
};

// Pointer hits reach the graphics of a canvas only when its object has an enabled raycaster.
class GraphicRaycaster : public Behaviour {};

}  // namespace engine::ui
