#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"

namespace engine::ui {

// Sets the scale factor of the root canvas on its object. ConstantPixelSize uses the factor as
// set; MatchWidth makes the factor the screen width over the reference width, so a layout made
// for the 1080-pixel-wide reference fills any screen's width.
class CanvasScaler : public Behaviour {
public:
    enum class Mode { ConstantPixelSize, MatchWidth };
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode);
    // The factor the canvas is scaled by now.
    float ScaleFactor() const;
    // Positive finite factors only; others are refused with an error line.
    void SetScaleFactor(float factor);
    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 resolution);

private:
    void Reapply();

    Mode mode_ = Mode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    glm::vec2 referenceResolution_ = kReferenceResolution;
};

}  // namespace engine::ui
