#include "gui/custom_horizontal_scroller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/runtime.h"
#include "engine/input/screen.h"

namespace Vessmark::Gui {

using engine::ui::PointerEventKind;

float WrapUnit(float x) {
    const float wrapped = x - std::floor(x);
    // Rounding can give 1 for a tiny negative x.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

float ShortestWayRound(float from, float to) {
    float t = to - from;
    if (std::abs(t) >= 0.5f) {
        t -= t > 0.0f ? 1.0f : -1.0f;
    }
    return t;
}

bool CustomHorizontalScroller::HighVelocity() const {
    return std::abs(_velocity) >= _highVelocityThreshold && !_dragging;
}

void CustomHorizontalScroller::SetMagnetPosition(float position) {
    if (Accept(position, Rule::Finite, "magnet position")) {
        _magnetPosition = std::clamp(position, 0.0f, 1.0f);
        _useMagnet = true;
    }
}

float CustomHorizontalScroller::CalculateMagneticOffset() const {
    if (!_useMagnet) {
        return 0.0f;
    }
    const float t = ShortestWayRound(NormalizedValue, _magnetPosition);
    return std::clamp(t, -_magnetPower, _magnetPower);
}

bool CustomHorizontalScroller::Accept(float value, Rule rule, const char* what) const {
    const bool ok = std::isfinite(value) && (rule != Rule::Positive || value > 0.0f) &&
                    (rule != Rule::NonNegative || value >= 0.0f);
    if (!ok) {
        OwningRuntime().Log().Error(fmt::format(
            "CustomHorizontalScroller on \"{0}\": refused {1} {2}", Name(), what, value));
    }
    return ok;
}

void CustomHorizontalScroller::Assign(float& field, float value, Rule rule, const char* what) {
    if (Accept(value, rule, what)) {
        field = value;
    }
}

void CustomHorizontalScroller::SetClickThreshold(float squaredPixels) {
    Assign(_clickThreshold, squaredPixels, Rule::NonNegative, "click threshold");
}
void CustomHorizontalScroller::SetClickTime(float seconds) {
    Assign(_clickTime, seconds, Rule::NonNegative, "click time");
}
void CustomHorizontalScroller::SetSmallScrollTime(float seconds) {
    Assign(_smallScrollTime, seconds, Rule::NonNegative, "small scroll time");
}
void CustomHorizontalScroller::SetSensitivity(float sensitivity) {
    Assign(_sensitivity, sensitivity, Rule::Finite, "sensitivity");
}
// The free run divides by it: zero or less would divide by zero or run away.
void CustomHorizontalScroller::SetInertia(float seconds) {
    Assign(_inertia, seconds, Rule::Positive, "inertia");
}
void CustomHorizontalScroller::SetHighVelocityThreshold(float speed) {
    Assign(_highVelocityThreshold, speed, Rule::NonNegative, "high velocity threshold");
}
void CustomHorizontalScroller::SetDragForce(float factor) {
    Assign(_dragForce, factor, Rule::Finite, "drag force");
}
void CustomHorizontalScroller::SetMagnetPower(float power) {
    Assign(_magnetPower, power, Rule::NonNegative, "magnet power");
}
void CustomHorizontalScroller::SetDecelerationRate(float rate) {
    Assign(_decelerationRate, rate, Rule::Finite, "deceleration rate");
}

float CustomHorizontalScroller::NormalizeDrag(float pixels) const {
    const auto& screen = OwningRuntime().Service<engine::input::Screen>();
    const float dpi = screen.Dpi() > 0.0f ? screen.Dpi() : kFallbackDpi;
    return pixels * 1920.0f / (dpi * static_cast<float>(std::max(1, screen.Width())));
}

float CustomHorizontalScroller::GameTime() const {
    return static_cast<float>(OwningRuntime().Clock().ScaledTime());
}

bool CustomHorizontalScroller::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up ||
           kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag;
}

void CustomHorizontalScroller::OnPointerEvent(PointerEventKind kind,
                                              const engine::ui::PointerEventData& data) {
    switch (kind) {
        case PointerEventKind::Down:
            OnPointerDown(data);
            break;
        case PointerEventKind::Up:
            OnPointerUp(data);
            break;
        case PointerEventKind::Drag:
            // The signed horizontal movement, positive to the right. The moves of one frame add
            // up until the frame's step takes them.
            _dragDelta += data.delta.x;
            break;
        case PointerEventKind::EndDrag:
            OnEndDrag();
            break;
        default:
            break;
    }
}

void CustomHorizontalScroller::OnPointerDown(const engine::ui::PointerEventData& data) {
    _startClickTime = GameTime();
    _startClickPos = data.position;
    _useMagnet = false;
    _dragging = true;
    _dragDelta = 0.0f;
}

void CustomHorizontalScroller::OnPointerUp(const engine::ui::PointerEventData& data) {
    _dragging = false;
    const glm::vec2 moved = data.position - _startClickPos;
    if (GameTime() - _startClickTime <= _clickTime && glm::dot(moved, moved) <= _clickThreshold) {
        Click.Emit(glm::vec3(data.position, 0.0f));
    }
}

void CustomHorizontalScroller::OnEndDrag() {
    _dragDelta = 0.0f;
    _velocity *= _dragForce;
    if (std::abs(_velocity) < _highVelocityThreshold &&
        GameTime() - _startClickTime < _smallScrollTime) {
        _useMagnet = true;
        ScrollToNext.Emit(_velocity < 0.0f ? -1 : 1);
    }
    _dragging = false;
}

void CustomHorizontalScroller::OnObjectLateUpdate() {
    const float dt = OwningRuntime().Clock().DeltaTime();
    if (_dragging) {
        const float v = NormalizeDrag(_dragDelta);
        _velocity = -v;
        NormalizedValue = WrapUnit(NormalizedValue - dt * v * _sensitivity);
        _dragDelta = 0.0f;
        return;
    }
    const float t = ShortestWayRound(NormalizedValue, _magnetPosition);
    float pull = 0.0f;
    float k = _inertia;
    if (std::abs(_velocity) < _highVelocityThreshold && _useMagnet) {
        // Added once per frame, not scaled by the frame time.
        pull = t * _decelerationRate;
        k = _inertia * 0.125f;
    }
    // More than one time constant per frame would overshoot and diverge.
    const float damping = std::min(dt / k, 1.0f);
    _velocity = _velocity - (_velocity * damping - pull);
    NormalizedValue = WrapUnit(NormalizedValue + dt * _velocity);
}

}  // namespace Vessmark::Gui
