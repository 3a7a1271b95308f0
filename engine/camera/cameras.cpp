/*
 * Lists cameras by plain pointer in the order they were added, and works out the main camera and
 * the drawing order from that list at each call. It owns none of them, so a camera must be removed
 * before it is destroyed.
 */
#include "engine/camera/cameras.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"

namespace engine {

Camera* Cameras::Main() const {
    for (Camera* camera : cameras_) {
        if (camera->Owner().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Cameras::InDrawOrder() {
    // Sorts a copy, so cameras_ keeps its own order, which the stable sort uses for equal depths:
    // depths 1, 0, 1 draw as second, first, third.
    drawOrder_.assign(cameras_.begin(), cameras_.end());
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return drawOrder_;
}

void Cameras::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

void Cameras::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

}  // namespace engine
