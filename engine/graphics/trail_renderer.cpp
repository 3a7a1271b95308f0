/*
 * Records the object's position once per late update and lays the segments along that history,
 * index by index.
 */
#include "engine/graphics/trail_renderer.h"

#include <algorithm>

namespace engine {

void TrailRenderer::SetSegments(std::vector<Ref<Transform>> segments) {
    segments_ = std::move(segments);
    scales_.clear();
    for (const Ref<Transform>& segment : segments_) {
        // An empty segment still gets an entry, which keeps the scales aligned with the segments.
        scales_.push_back(segment ? segment->LocalScale() : glm::vec3(1.0f));
    }
    history_.assign(segments_.size(), GetTransform().Position());
}

void TrailRenderer::OnObjectEnabled() {
    history_.assign(segments_.size(), GetTransform().Position());
    Place();
}

void TrailRenderer::OnObjectLateUpdate() {
    if (history_.empty()) {
        return;
    }
    // Turns A, B, C into C, A, B; the oldest, now in front, is then overwritten by the current
    // position.
    std::rotate(history_.rbegin(), history_.rbegin() + 1, history_.rend());
    history_.front() = GetTransform().Position();
    Place();
}

void TrailRenderer::Place() {
    const auto count = static_cast<float>(segments_.size());
    for (std::size_t i = 0; i < segments_.size() && i < history_.size(); ++i) {
        if (Transform* segment = segments_[i].Get()) {
            segment->SetPosition(history_[i]);
            // Four segments get 1, 0.75, 0.5 and 0.25 of their stored scales; starting from the
            // current scale would shrink them further every frame.
            segment->SetLocalScale(scales_[i] * (1.0f - static_cast<float>(i) / count));
        }
    }
}

}  // namespace engine
