#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_event.h"

namespace Vessmark::Gui {

// Turns horizontal drags on its UI element into an endlessly wrapping value in [0, 1), with
// inertia, an optional magnet that pulls the value toward a position the short way round the
// ring, a flick that asks for the next card, and click detection. It moves nothing itself:
// whatever shows the value reads NormalizedValue and listens to Click and ScrollToNext. Drags
// are measured against the screen's physical width (its dpi; kFallbackDpi when it reports none).
// Runs on scaled time after the frame's updates.
class CustomHorizontalScroller : public engine::Behaviour, public engine::ui::PointerEventReceiver {
public:
    static constexpr float kFallbackDpi = 160.0f;

    float NormalizedValue = 0.0f;

    // Raised with the release position (x, y, 0) in screen pixels.
    engine::Signal<glm::vec3> Click;
    // Raised with -1 or +1.
    engine::Signal<int> ScrollToNext;

    float Velocity() const { return _velocity; }
    bool HighVelocity() const;
    bool Dragging() const { return _dragging; }
    bool MagnetOn() const { return _useMagnet; }
    float MagnetPosition() const { return _magnetPosition; }

    // Clamped to [0, 1]; switches the magnet on. A value that is not finite is refused.
    void SetMagnetPosition(float position);
    // The magnet's step: the short way from the value to the magnet, at most the magnet's power.
    float CalculateMagneticOffset() const;

    // Settings, as an editor sets them. Values that are not finite are refused with an error
    // line, and so are an inertia that is not positive and negative thresholds or times.
    void SetClickThreshold(float squaredPixels);
    void SetClickTime(float seconds);
    void SetSmallScrollTime(float seconds);
    void SetSensitivity(float sensitivity);
    void SetInertia(float seconds);
    void SetHighVelocityThreshold(float speed);
    void SetDragForce(float factor);
    void SetMagnetPower(float power);
    void SetDecelerationRate(float rate);

    // A drag of `pixels` as a share of the screen's physical width.
    float NormalizeDrag(float pixels) const;

    bool Receives(engine::ui::PointerEventKind kind) const override;
    void OnPointerEvent(engine::ui::PointerEventKind kind,
                        const engine::ui::PointerEventData& data) override;

protected:
    void OnObjectLateUpdate() override;

private:
    void OnPointerDown(const engine::ui::PointerEventData& data);
    void OnPointerUp(const engine::ui::PointerEventData& data);
    void OnEndDrag();
    float GameTime() const;
    enum class Rule { Finite, NonNegative, Positive };
    bool Accept(float value, Rule rule, const char* what) const;
    void Assign(float& field, float value, Rule rule, const char* what);

    float _clickThreshold = 100.0f;
    float _clickTime = 0.3f;
    float _smallScrollTime = 0.5f;
    float _sensitivity = 1.0f;
    float _inertia = 0.5f;
    float _highVelocityThreshold = 0.5f;
    float _dragForce = 1.0f;
    bool _useMagnet = false;
    float _magnetPower = 0.1f;
    float _decelerationRate = 1.0f;

    float _magnetPosition = 0.0f;
    float _velocity = 0.0f;
    float _startClickTime = 0.0f;
    glm::vec2 _startClickPos{0.0f};
    float _dragDelta = 0.0f;
    bool _dragging = false;
};

// x wrapped into [0, 1).
float WrapUnit(float x);
// The signed way from `from` to `to` around a ring of length 1, the shorter one.
float ShortestWayRound(float from, float to);

}  // namespace Vessmark::Gui
