#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace engine::ui {

// Base of everything the UI draws (images, texts): a tint colour, white by default.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

private:
    Color color_ = Color::White();
};

}  // namespace engine::ui
