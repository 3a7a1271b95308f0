#pragma once

#include <glm/vec2.hpp>

#include "engine/input/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_test_support.h"

namespace testing_support {

// A screen size and canvas scale a layout must survive, and where the screen-pixel centres of
// a 200 x 100 rectangle at (100, 100) and of a 100 x 100 one in the upper-right corner land.
struct ScreenCase {
    const char* what;
    int width;
    int height;
    engine::ui::CanvasScaler::Mode mode;
    float factor;
    glm::vec2 buttonCentre;
    glm::vec2 cornerCentre;
};

inline constexpr ScreenCase kScreenCases[] = {
    {"reference screen",
     1080,
     1920,
     engine::ui::CanvasScaler::Mode::ConstantPixelSize,
     1.0f,
     {200, 150},
     {1030, 1870}},
    {"scale factor 2",
     1080,
     1920,
     engine::ui::CanvasScaler::Mode::ConstantPixelSize,
     2.0f,
     {400, 300},
     {980, 1820}},
    {"smaller screen",
     720,
     1280,
     engine::ui::CanvasScaler::Mode::ConstantPixelSize,
     1.0f,
     {200, 150},
     {670, 1230}},
    {"larger screen, factor 2",
     1440,
     2560,
     engine::ui::CanvasScaler::Mode::ConstantPixelSize,
     2.0f,
     {400, 300},
     {1340, 2460}},
    {"matched to a 540-wide screen",
     540,
     960,
     engine::ui::CanvasScaler::Mode::MatchWidth,
     1.0f,
     {100, 75},
     {515, 935}},
};

class ScaledCanvasFixture : public UiFixture {
protected:
    // Sets the screen's size and makes a canvas "Canvas" scaled as the case says.
    engine::SceneObject& MakeScaledCanvas(const ScreenCase& screen) {
        Rt().Service<engine::input::Screen>().SetSize(screen.width, screen.height);
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
        scaler.SetMode(screen.mode);
        scaler.SetScaleFactor(screen.factor);
        return canvas;
    }

    // Anchors the rectangle's upper-right corner to its parent's.
    static void PinToUpperRight(engine::ui::RectTransform& rect) {
        rect.SetAnchorMin({1, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({1, 1});
        rect.SetAnchoredPosition({0, 0});
    }
};

}  // namespace testing_support
