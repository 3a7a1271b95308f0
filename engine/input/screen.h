#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {
class Runtime;
}

namespace engine::input {

// A rectangle in screen pixels, origin at the lower-left corner.
struct ScreenRect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The screen the game is shown on, in pixels: the window sets it when it opens or resizes, tests
// set it directly. A headless run keeps the portrait default. Readers that cache anything derived
// from the size compare Version() with the one they saw.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.0f;

    int Width() const { return width_; }
    int Height() const { return height_; }
    glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    float Dpi() const { return dpi_; }
    // The part of the screen no notch or rounded corner covers; the whole screen by default.
    ScreenRect SafeArea() const { return safeArea_; }

    // Sizes below 1 pixel and a dpi that is not a positive finite number are refused with an
    // error line; a resize resets the safe area to the whole screen.
    void SetSize(int width, int height);
    void SetDpi(float dpi);
    // Clipped to the screen.
    void SetSafeArea(ScreenRect area);

    std::uint64_t Version() const { return version_; }

    explicit Screen(Runtime& runtime) : runtime_(runtime) {}

private:
    Runtime& runtime_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float dpi_ = kDefaultDpi;
    ScreenRect safeArea_{{0.0f, 0.0f},
                         {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)}};
    std::uint64_t version_ = 1;
};

}  // namespace engine::input
