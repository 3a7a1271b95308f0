/*
 * Turns pointer events into touch, joystick and swipe commands while input is enabled. MGame's
 * round events switch IsEnabled, which starts or stops a per-frame reader; the reader skips
 * pointers over UI elements and passes the rest on as start, hold or end. Each phase updates the
 * shared positions, executes its plain input command and then, if the joystick is in use, moves
 * the stick and executes the matching joystick command with a value from -1 to 1 on each axis. The
 * previous positions are updated after the commands, so the deltas describe the step being
 * reported.
 */
#include "app/input/m_input.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "app/game/m_game.h"
#include "common/managers/managers.h"
#include "common/misc/utils_math.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/rx/frame_streams.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "gui/mgui.h"
#include "gui/static_canvas.h"

using Vessmark::Common::Managers;
using MathUtils = Tarnwick::Common::Misc::Utils::Math;

namespace {

// The unit vector of `v`, or zero for a zero vector.
glm::vec3 Direction(glm::vec3 v) {
    const float length = glm::length(v);
    // The check avoids dividing by zero, which would give NaN; TestSwipes relies on the zero
    // result for a tap that did not move.
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

// `v` shortened to `radius` if it is longer, its direction kept.
glm::vec3 ClampLength(glm::vec3 v, float radius) {
    const float length = glm::length(v);
    return length > radius ? Direction(v) * radius : v;
}

}  // namespace

bool MInput::HasSceneReferences() const {
    return _joystickGroup && _stick && _stickArea && _inputDebug && _inputDebugStatic;
}

engine::Task<> MInput::ManagerInitialization() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    Vessmark::Gui::StaticCanvas* canvas = _gui ? _gui->GetStaticCanvas() : nullptr;
    // The subscriptions below use the game and the canvas without further checks, so registration
    // is given up here before any of them is made.
    if (!_game || canvas == nullptr || !HasSceneReferences()) {
        OwningRuntime().Log().Error(
            "[MInput] The round manager, the GUI's static canvas or a joystick or debug "
            "reference is missing");
        AbortRegistration();
        co_return;
    }
    _game->OnRoundStarted.Subscribe([this](const engine::rx::Unit&) { IsEnabled = true; })
        .AddTo(LifetimeDisposables);
    _game->OnRoundFinished.Subscribe([this](bool) { IsEnabled = false; })
        .AddTo(LifetimeDisposables);
    // The fight needs no touch input either; the battle switches it off there too.
    _game->FightButtonClicked.Subscribe([this](const engine::rx::Unit&) { IsEnabled = false; })
        .AddTo(LifetimeDisposables);
    _debug.Subscribe([this](bool debug) { OnDebugChanged(debug); }).AddTo(LifetimeDisposables);
    // Pointer positions are compared with this radius, so the configured length is brought to the
    // canvas scale: 100 at a scale of 0.5 gives 50. It is set before IsEnabled is watched, so the
    // first touch already finds it.
    _scaledMaxMagnitude = _maxMagnitude * canvas->GetTransform().LocalScale().x;
    IsEnabled.Subscribe([this](bool enabled) { OnEnabledChanged(enabled); })
        .AddTo(LifetimeDisposables);
}

void MInput::OnManagerDisable() {
    _updateDisposables.Clear();
}

void MInput::SetJoystickAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = _joystickGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

void MInput::OnEnabledChanged(bool enabled) {
    if (enabled) {
        // Always ends at full alpha and Hide at 0. ShowOnInput is left alone here, because
        // JoystickStep shows the stick when a touch starts.
        if (_useJoyStick && _display != DisplayOptions::ShowOnInput) {
            SetJoystickAlpha(1.0f);
            if (_display == DisplayOptions::Hide) {
                SetJoystickAlpha(0.0f);
            }
        }
        // Clearing first keeps a single frame reader; two would send each touch twice.
        _updateDisposables.Clear();
        engine::rx::EveryFrame()
            .Subscribe([this](const engine::rx::Unit&) {
                UpdateInput(OwningRuntime().Clock().DeltaTime());
            })
            .AddTo(_updateDisposables);
        return;
    }
    // A touch under way gets no end phase once the reader stops, so the alpha is set here as well;
    // otherwise a ShowOnInput stick would stay visible.
    _updateDisposables.Clear();
    SetJoystickAlpha(_display == DisplayOptions::Always ? 1.0f : 0.0f);
}

void MInput::OnDebugChanged(bool debug) {
    for (const auto& text : {_inputDebug, _inputDebugStatic}) {
        if (text) {
            text->Owner().SetActive(debug);
        }
    }
    if (!debug) {
        _debugDisposables.Clear();
        return;
    }
    OnJoystickHold
        .Subscribe([this](const glm::vec3&) {
            if (_inputDebug) {
                // Pointer coordinates are shown as whole numbers and the joystick value with two
                // decimals, as in "x: 640, y: 360" above "x: 0.50,y: -0.25".
                _inputDebug->SetText(fmt::format("x: {:.0f}, y: {:.0f}\n x: {:.2f},y: {:.2f}",
                                                 _inputValue.x, _inputValue.y, _joystickValue.x,
                                                 _joystickValue.y));
            }
        })
        .AddTo(_debugDisposables);
}

void MInput::UpdateInput(float) {
    engine::Runtime& runtime = OwningRuntime();
    const auto& input = runtime.Service<engine::input::Input>();
    auto& events = runtime.Service<engine::ui::EventSystem>();
    const auto events_of_frame = input.FramePointerEvents();
    if (events_of_frame.empty()) {
        // A finger resting on the screen.
        if (input.PointerPressed() && events.Raycast(input.PointerPosition()) == nullptr) {
            Apply(Phase::Hold, glm::vec3(input.PointerPosition(), 0.0f));
        }
        return;
    }
    // The events are handled in order rather than only the latest state, so a press and release
    // within one frame still give both a start and an end.
    for (const engine::input::PointerEvent& event : events_of_frame) {
        // The test uses each event's own position, so it is repeated for every event and not
        // decided once when the touch starts.
        if (events.Raycast(event.position) != nullptr) {
            continue;
        }
        const glm::vec3 p(event.position, 0.0f);
        switch (event.action) {
            case engine::input::PointerAction::Down:
                Apply(Phase::Start, p);
                break;
            case engine::input::PointerAction::Move:
                Apply(Phase::Hold, p);
                break;
            case engine::input::PointerAction::Up:
                Apply(Phase::End, p);
                break;
        }
    }
}

void MInput::Apply(Phase phase, glm::vec3 p) {
    switch (phase) {
        case Phase::Start:
            InputStart(p);
            break;
        case Phase::Hold:
            InputHold(p);
            break;
        case Phase::End:
            InputEnd(p);
            break;
    }
}

void MInput::JoystickStep(Phase phase, glm::vec3 p) {
    _joystickValue = GetJoystickInput(p);
    // Deltas run from the new value to the previous one: moving from 0.2 to 0.5 gives -0.3. Value
    // and delta are set before the command, so its subscribers can read both.
    _joystickDelta = _joystickPrevPos - _joystickValue;
    const engine::rx::Command<glm::vec3>& command = phase == Phase::Start  ? OnJoystickStart
                                                    : phase == Phase::Hold ? OnJoystickHold
                                                                           : OnJoystickEnd;
    command.Execute(_joystickValue);
    _joystickPrevPos = _joystickValue;
    if (_display == DisplayOptions::ShowOnInput && phase != Phase::Hold) {
        SetJoystickAlpha(phase == Phase::Start ? 1.0f : 0.0f);
    }
}

void MInput::WriteDebug(const char* text) {
    if (!_debug.Value()) {
        return;
    }
    if (_inputDebugStatic) {
        _inputDebugStatic->SetText(text);
    }
    OwningRuntime().Log().Log(text);
}

void MInput::InputStart(glm::vec3 p) {
    _inputValue = p;
    _inputStartPos = p;
    // The joystick has its own start because GetJoystickInput may drag it along with the finger,
    // while _inputStartPos must stay where the touch began for TestSwipes.
    _stickInputStartPos = p;
    _inputDelta = _inputPrevPos - p;
    OnInputStart.Execute(p);
    if (_useJoyStick) {
        if (_stick)
            _stick->SetPosition(p);
        if (_stickArea)
            _stickArea->SetPosition(p);
        JoystickStep(Phase::Start, p);
    }
    _inputPrevPos = p;
    WriteDebug("Input Start");
}

void MInput::InputHold(glm::vec3 p) {
    _inputValue = p;
    _inputDelta = _inputPrevPos - p;
    OnInputHold.Execute(p);
    if (_useJoyStick) {
        JoystickStep(Phase::Hold, p);
    }
    _inputPrevPos = p;
    WriteDebug("Input Hold");
}

void MInput::InputEnd(glm::vec3 p) {
    _inputValue = p;
    _inputDelta = _inputPrevPos - p;
    // Must be set before JoystickStep, since GetJoystickInput recognises the release by comparing
    // the position with it.
    _inputEndPos = p;
    OnInputEnd.Execute(p);
    if (_useJoyStick) {
        JoystickStep(Phase::End, p);
    }
    _inputPrevPos = p;
    WriteDebug("Input End");
    TestSwipes(p);
}

void MInput::TestSwipes(glm::vec3 p) {
    // Only the direction counts, not the distance. With a threshold of 0.3, a drag of (30, 400)
    // has the direction (0.07, 1.00) and is a swipe up. A threshold above about 0.71 lets an exact
    // diagonal execute two commands.
    const glm::vec3 d = Direction(p - _inputStartPos);
    const float t = _sideThreshold;
    if (d.y > 0 && -t < d.x && d.x < t)
        OnSwipeUp.Execute();
    if (d.y < 0 && -t < d.x && d.x < t)
        OnSwipeDown.Execute();
    if (d.x < 0 && -t < d.y && d.y < t)
        OnSwipeLeft.Execute();
    if (d.x > 0 && -t < d.y && d.y < t)
        OnSwipeRight.Execute();
}

glm::vec3 MInput::GetJoystickInput(glm::vec3 p) {
    const float radius = _scaledMaxMagnitude;
    if (_stick)
        _stick->SetPosition(p);
    // With the start at (100, 100), a radius of 50 and the finger at (200, 100), the offset is cut
    // from (100, 0) to (50, 0). A static base stays and the stick stops at (150, 100); a floating
    // base moves to (150, 100) and the stick stays under the finger. Both return (1, 0, 0).
    glm::vec3 c = ClampLength(p - _stickInputStartPos, radius);
    // The floating base follows a finger that has gone beyond the radius, keeping it exactly
    // at the radius.
    if (!_isStatic && glm::length(p - _stickInputStartPos) > radius) {
        _stickInputStartPos = p - c;
        c = p - _stickInputStartPos;
    }
    const glm::vec3 basePosition = _isStatic ? _stickInputStartPos : p - c;
    if (_stickArea)
        _stickArea->SetPosition(basePosition);
    if (_stick)
        _stick->SetPosition(_isStatic ? _stickInputStartPos + c : p);
    // On release the stick goes back to the centre of its base, but the returned value still holds
    // the last offset, which OnJoystickEnd passes on.
    if (p == _inputEndPos && _stick) {
        _stick->SetPosition(basePosition);
    }
    return RemapInput(c);
}

glm::vec3 MInput::RemapInput(glm::vec3 offset) const {
    // The negated comparison below also catches NaN, which a test for radius <= 0 would let
    // through.
    const float radius = _scaledMaxMagnitude;
    // Silent on purpose, as the facade is: a screen without a size yet has no stick radius.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        return glm::vec3(0.0f);
    }
    // Each axis is mapped on its own: at a radius of 50, an offset of 25 gives 0.5 and -50 gives
    // -1.
    return {MathUtils::Remap(offset.x, -radius, radius, -1.0f, 1.0f),
            MathUtils::Remap(offset.y, -radius, radius, -1.0f, 1.0f), 0.0f};
}
