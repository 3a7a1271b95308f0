#pragma once

#include <vector>

namespace engine {

class VirtualCamera;

// The live virtual cameras of a Runtime (Runtime::Service<VirtualCameras>()).
class VirtualCameras {
public:
    // The most recently activated live camera, or null.
    VirtualCamera* Live() const { return live_.empty() ? nullptr : live_.back(); }
    const std::vector<VirtualCamera*>& All() const { return live_; }

    // Makes `camera` the latest activated.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

private:
    // In activation order, the latest last.
    std::vector<VirtualCamera*> live_;
};

}  // namespace engine
