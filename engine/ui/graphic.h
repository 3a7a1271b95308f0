#pragma once

#include <string>
#include "engine/core/behaviour.h"

#include "engine/core/color.h"

namespace engine::ui {

class Canvas;

// Base of everything the UI draws (images, texts): a tint colour, white by default, and whether
// pointer hits stop at it. Drawn and hit only under an enabled canvas.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The nearest enabled canvas on this object or above it, or null.
    Canvas* FindCanvas() const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// A rectangle filled with its colour, or with a sprite tinted by it.
class Image : public Graphic {
public:
    // The sprite's resource name; empty draws a plain rectangle.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

private:
    std::string sprite_;
};

}  // namespace engine::ui
