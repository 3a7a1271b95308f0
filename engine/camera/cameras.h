#pragma once

#include <vector>

namespace engine {

class Camera;

// The active and enabled cameras of a Runtime (Runtime::Service<Cameras>()). A camera without a
// target texture draws to the screen (input::Screen), whose size the window keeps.
class Cameras {
public:
    // The first active camera whose object is tagged "MainCamera", or null.
    Camera* Main() const;
    // In the order they were enabled.
    const std::vector<Camera*>& All() const { return cameras_; }
    // The cameras in drawing order: by depth, then in the order they were enabled. The list is
    // reused from call to call.
    const std::vector<Camera*>& InDrawOrder();

    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    std::vector<Camera*> cameras_;
    std::vector<Camera*> drawOrder_;
};

}  // namespace engine
