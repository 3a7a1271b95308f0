#pragma once

#include <vector>

namespace engine::tween {

// A point of a KeyframeCurve. The tangents are slopes (value per unit of time) on each side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes, cubic Hermite between neighbours; before the first key and after
// the last it holds their values. Used as an ease it maps progress in [0, 1] to eased progress,
// so such a curve normally runs from (0, 0) to (1, 1).
class KeyframeCurve {
public:
    KeyframeCurve() = default;
    // The keys in any order; they are sorted by time.
    explicit KeyframeCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    // An empty curve is 0 everywhere.
    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine::tween
