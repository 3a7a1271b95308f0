#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace engine::ui {

class RectTransform;

// A scroll position in [0, 1] with a handle whose share of the track is Size() in [0, 1]. The
// handle rectangle, when set, is anchored to its part of the track along the bar's axis. Setting
// a value that differs from the current one raises ValueChanged; SetValueWithoutNotify does not.
// Values that are not finite are refused with an error line.
class Scrollbar : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);
    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis);
    void SetHandleRect(RectTransform* handle);

    Signal<float> ValueChanged;

private:
    bool Refuse(float value) const;
    void PlaceHandle();

    float value_ = 0.0f;
    float size_ = 0.2f;
    Axis axis_ = Axis::Vertical;
    Ref<RectTransform> handle_;
};

}  // namespace engine::ui
