/*
 * Keeps a scroll value and a handle size, both clamped to [0, 1], and shows them by anchoring the
 * handle to its share of the track. Every accepted change goes through PlaceHandle, and only
 * SetValue emits ValueChanged.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool Scrollbar::Refuse(float value) const {
    // Checked before clamping, because std::clamp would let NaN through.
    if (std::isfinite(value)) {
        return false;
    }
    OwningRuntime().Log().Error(
        fmt::format("Scrollbar on \"{0}\": refused a value that is not finite", Name()));
    return true;
}

void Scrollbar::SetValue(float value) {
    if (Refuse(value)) {
        return;
    }
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 when the value is already 1 emits nothing.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    // Placed before the signal, so listeners find the handle already moved.
    PlaceHandle();
    ValueChanged.Emit(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    if (!Refuse(value)) {
        value_ = std::clamp(value, 0.0f, 1.0f);
        PlaceHandle();
    }
}

void Scrollbar::SetSize(float size) {
    if (!Refuse(size)) {
        size_ = std::clamp(size, 0.0f, 1.0f);
        PlaceHandle();
    }
}

void Scrollbar::SetAxis(Axis axis) {
    axis_ = axis;
    PlaceHandle();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    PlaceHandle();
}

void Scrollbar::PlaceHandle() {
    RectTransform* handle = handle_.Get();
    if (handle == nullptr) {
        return;
    }
    const int axis = axis_ == Axis::Horizontal ? 0 : 1;
    // The handle travels over what its size leaves free: size 0.2 and value 0.5 span 0.4 to 0.6,
    // and value 1 spans 0.8 to 1.
    const float start = value_ * (1.0f - size_);
    glm::vec2 min = handle->AnchorMin();
    glm::vec2 max = handle->AnchorMax();
    min[axis] = start;
    max[axis] = start + size_;
    min[1 - axis] = 0.0f;
    max[1 - axis] = 1.0f;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
    handle->SetSizeDelta({0.0f, 0.0f});
    handle->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace engine::ui
