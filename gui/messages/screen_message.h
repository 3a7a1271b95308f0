#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/async/routine.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "gui/gui_controller.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Vessmark::Gui {

class ConnectionElement;

// The toast panel, a persistent entry of the GUI stack: short text lines stacked in a layout,
// the newest `_maxMessages` kept, the list sliding up by one line as a line comes (above the
// lowest quality level), and a connection indicator shown while at least one connection attempt
// is reported running.
class ScreenMessage final : public GuiController {
public:
    // The colour of a warning line.
    static constexpr engine::Color kWarningColor{1.0f, 0.92f, 0.016f, 1.0f};

    ScreenMessage() = default;
    ScreenMessage(const ScreenMessage&) = default;
    ScreenMessage& operator=(const ScreenMessage&) = default;

    // Editor values.
    int _maxMessages = 5;
    // The template of one line; it carries a MessageElement.
    engine::Ref<engine::SceneObject> _messageElemPrefab;
    // The parent of the lines, a vertical layout.
    engine::Ref<engine::ui::RectTransform> _layoutRoot;
    float _showInfoDuration = 3.0f;
    float _slideUpDuration = 0.25f;
    glm::vec2 _defaultMessagesPosition{0.0f, 440.0f};
    engine::Ref<ConnectionElement> _connectionElement;

    // A line in the template's own text colour.
    void ShowAlert(const std::string& text);
    // A white line.
    void ShowMessage(const std::string& text);
    // A yellow line; with `delay` > 0 it comes after that many seconds of game time, unless a
    // cross-fade of the panel, which stops the panel's routines, starts meanwhile.
    void ShowWarning(const std::string& text, float delay);
    // Reports a connection attempt starting or ending; the indicator shows while any runs.
    void ShowConnection(bool connecting, const std::string& text);
    // Stops every routine of the panel, then the controller's own dispose.
    void Dispose() override;

    int RetainCount() const { return _retainCount; }
    bool IsSliding() const { return _slideMessagesUp.IsRunning(); }

protected:
    void OnObjectDestroyed() override;

private:
    void ShowText(const std::string& text, std::optional<engine::Color> color);
    engine::Task<> SlideMessagesUp(glm::vec2 from, glm::vec2 to, float duration);
    engine::Task<> DelayedWarning(std::string text, float delay);
    void UpdateConnectionElement(const std::string& text);

    int _retainCount = 0;
    engine::RoutineHandle _slideMessagesUp;
};

}  // namespace Vessmark::Gui
