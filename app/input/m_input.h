#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/managers/manager.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"

class MGame;
namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui
namespace Vessmark::Gui {
class MGui;
}

enum class DisplayOptions { ShowOnInput = 0, Always = 1, Hide = 2 };

// Turns the finger on the screen into input commands while a round is in play: start, hold and
// end with the screen position, an optional floating joystick, and four swipes decided when the
// finger lifts. A pointer over the GUI is ignored. On at MGame::OnRoundStarted, off at
// FightButtonClicked and OnRoundFinished. The engine knows one pointer only, so
// a second finger never reaches it.
class MInput final : public Vessmark::Common::Manager<MInput> {
public:
    // Scene values (the four references are needed even with the joystick and debug display
    // off: the handlers set their look at initialisation).
    float _sideThreshold = 0.5f;
    bool _useJoyStick = false;
    DisplayOptions _display = DisplayOptions::ShowOnInput;
    bool _isStatic = false;
    float _maxMagnitude = 150.0f;
    engine::Ref<engine::ui::CanvasGroup> _joystickGroup;
    engine::Ref<engine::Transform> _stick;
    engine::Ref<engine::Transform> _stickArea;
    engine::rx::ObservableValue<bool> _debug{false};
    engine::Ref<engine::ui::Text> _inputDebug;
    engine::Ref<engine::ui::Text> _inputDebugStatic;

    engine::rx::ObservableValue<bool> IsEnabled{false};
    engine::rx::Command<glm::vec3> OnInputStart;
    engine::rx::Command<glm::vec3> OnInputHold;
    engine::rx::Command<glm::vec3> OnInputEnd;
    engine::rx::Command<glm::vec3> OnJoystickStart;
    engine::rx::Command<glm::vec3> OnJoystickHold;
    engine::rx::Command<glm::vec3> OnJoystickEnd;
    engine::rx::Command<engine::rx::Unit> OnSwipeUp;
    engine::rx::Command<engine::rx::Unit> OnSwipeDown;
    engine::rx::Command<engine::rx::Unit> OnSwipeLeft;
    engine::rx::Command<engine::rx::Unit> OnSwipeRight;

    // The last position and its change, the last joystick value and its change. A change is the
    // previous value minus the new one.
    glm::vec3 InputValue() const { return _inputValue; }
    glm::vec3 InputDelta() const { return _inputDelta; }
    glm::vec3 JoystickValue() const { return _joystickValue; }
    glm::vec3 JoystickDelta() const { return _joystickDelta; }
    // The joystick's radius in screen units.
    float ScaledMaxMagnitude() const { return _scaledMaxMagnitude; }

    void UpdateInput(float timeDelta);
    void InputStart(glm::vec3 p);
    void InputHold(glm::vec3 p);
    void InputEnd(glm::vec3 p);
    // Each component in [-1, 1]; 0 while the radius is 0.
    glm::vec3 GetJoystickInput(glm::vec3 p);
    glm::vec3 RemapInput(glm::vec3 offset) const;

protected:
    engine::Task<> ManagerInitialization() override;
    void OnManagerDisable() override;

private:
    enum class Phase { Start, Hold, End };

    bool HasSceneReferences() const;
    void OnEnabledChanged(bool enabled);
    void OnDebugChanged(bool debug);
    void Apply(Phase phase, glm::vec3 p);
    void JoystickStep(Phase phase, glm::vec3 p);
    void SetJoystickAlpha(float alpha);
    void WriteDebug(const char* text);
    void TestSwipes(glm::vec3 p);

    engine::Ref<MGame> _game;
    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::rx::DisposableGroup _updateDisposables;
    engine::rx::DisposableGroup _debugDisposables;
    float _scaledMaxMagnitude = 0.0f;
    glm::vec3 _inputStartPos{0.0f};
    glm::vec3 _stickInputStartPos{0.0f};
    glm::vec3 _inputEndPos{0.0f};
    glm::vec3 _inputValue{0.0f};
    glm::vec3 _inputPrevPos{0.0f};
    glm::vec3 _inputDelta{0.0f};
    glm::vec3 _joystickValue{0.0f};
    glm::vec3 _joystickPrevPos{0.0f};
    glm::vec3 _joystickDelta{0.0f};
};
