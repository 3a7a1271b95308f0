#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

// A short trail behind a moving object: its segments (objects with their own renderers, set by
// the builder) stand at the object's positions of the last frames, the newest nearest, each one
// smaller than the one before, so the trail thins out behind the object. Enabling starts it
// again at the object's position, so a reused object draws no streak from where it was.
class TrailRenderer : public Behaviour {
public:
    void SetSegments(std::vector<Ref<Transform>> segments);
    const std::vector<Ref<Transform>>& Segments() const { return segments_; }

protected:
    void OnObjectEnabled() override;
    void OnObjectLateUpdate() override;

private:
    void Place();

    std::vector<Ref<Transform>> segments_;
    // The segments' own scales, taken when they are set.
    std::vector<glm::vec3> scales_;
    // The object's last positions, the newest first, one per segment.
    std::vector<glm::vec3> history_;
};

}  // namespace engine
