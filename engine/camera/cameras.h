#pragma once

#include <vector>

namespace engine {

class Camera;

// The active and enabled cameras of a Runtime (Runtime::Service<Cameras>()) and the size of the
// screen they draw to when they have no target texture. The window sets the screen size each
// frame; headless it stays at the portrait default.
class Cameras {
public:
    static constexpr int kDefaultScreenWidth = 540;
    static constexpr int kDefaultScreenHeight = 960;

    // The first active camera whose object is tagged "MainCamera", or null.
    Camera* Main() const;
    // In the order they were enabled.
    const std::vector<Camera*>& All() const { return cameras_; }
    // The cameras in drawing order: by depth, then in the order they were enabled. The list is
    // reused from call to call.
    const std::vector<Camera*>& InDrawOrder();

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    // Sizes below 1 are taken as 1.
    void SetScreenSize(int width, int height);

    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    std::vector<Camera*> cameras_;
    std::vector<Camera*> drawOrder_;
    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
};

}  // namespace engine
