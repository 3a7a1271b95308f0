/*
 * Keeps cameras in activation order, each listed once: adding one again moves it last.
 */
#include "engine/camera/virtual_cameras.h"

#include <algorithm>

namespace engine {

void VirtualCameras::Add(VirtualCamera& camera) {
    std::erase(live_, &camera);
    live_.push_back(&camera);
}

void VirtualCameras::Remove(VirtualCamera& camera) {
    std::erase(live_, &camera);
}

}  // namespace engine
