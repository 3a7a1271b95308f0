/*
 * Shows toast lines and the connection indicator. The three text methods end in ShowText, which
 * creates a line, hides surplus ones and restarts the slide of the whole list. The connection side
 * counts running attempts and redraws the indicator from that count. Delayed warnings and the
 * slide are routines of this panel, so Dispose stops both.
 */
#include "gui/messages/screen_message.h"

#include <algorithm>

#include "common/extensions/scene_object_extensions.h"
#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/core/quality_settings.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "gui/messages/connection_element.h"
#include "gui/messages/message_element.h"

namespace Vessmark::Gui {

using Common::Extensions::SceneObjectExtensions;

void ScreenMessage::ShowAlert(const std::string& text) {
    ShowText(text, std::nullopt);
}

void ScreenMessage::ShowMessage(const std::string& text) {
    ShowText(text, engine::Color::White());
}

void ScreenMessage::ShowWarning(const std::string& text, float delay) {
    if (delay > 0.0f) {
        engine::StartRoutine(*this, [&] { return DelayedWarning(text, delay); });
        return;
    }
    ShowText(text, kWarningColor);
}

// The text is taken by value because the routine outlives the call that started it, and with it
// the caller's string.
engine::Task<> ScreenMessage::DelayedWarning(std::string text, float delay) {
    co_await engine::Delay(delay);
    // The negative delay selects the immediate branch, so the warning is not scheduled again.
    ShowWarning(text, -1.0f);
}

void ScreenMessage::ShowText(const std::string& text, std::optional<engine::Color> color) {
    engine::SceneObject* prefab = _messageElemPrefab.Get();
    engine::ui::RectTransform* root = _layoutRoot.Get();
    if (prefab == nullptr || root == nullptr) {
        OwningRuntime().Log().Error(
            "[ScreenMessage] the line template or the layout root is missing; no line is shown");
        return;
    }
    engine::SceneObject& line = SceneObjectExtensions::CreateInParent(*prefab, root->Owner());
    if (auto* element = line.GetComponent<MessageElement>()) {
        element->Init(text, _showInfoDuration, color);
    }
    // The oldest first, so that only the newest `_maxMessages` stay.
    const int count = static_cast<int>(root->Owner().ChildCount());
    // The count includes the new line and lines still fading out. With 7 children and a maximum of
    // 5, children 0 and 1 are hidden; Hide ignores those already hiding.
    for (int i = 0; i < count - _maxMessages; ++i) {
        if (auto* old =
                root->Owner().Child(static_cast<std::size_t>(i)).GetComponent<MessageElement>()) {
            old->Hide();
        }
    }
    if (OwningRuntime().Service<engine::QualitySettings>().Index() == 0) {
        return;
    }
    // Two slides at once would both write the root's position.
    engine::StopRoutine(_slideMessagesUp);
    float height = 0.0f;
    if (const engine::ui::RectTransform* prefabRect = engine::ui::AsRect(&prefab->GetTransform())) {
        height = prefabRect->GetRect().Height();
    }
    // Starts one line height below the current position: from (0, 440) with height 40 the list
    // starts at (0, 400) and slides back up. An interrupted slide continues from where it stood.
    const glm::vec2 from = root->AnchoredPosition() - glm::vec2(0.0f, height);
    _slideMessagesUp = engine::StartRoutine(
        *this, [&] { return SlideMessagesUp(from, _defaultMessagesPosition, _slideUpDuration); });
}

engine::Task<> ScreenMessage::SlideMessagesUp(glm::vec2 from, glm::vec2 to, float duration) {
    float passed = 0.0f;
    while (true) {
        // No duration: the list is at its place at once.
        const float progress = duration > 0.0f ? std::min(1.0f, passed / duration) : 1.0f;
        if (engine::ui::RectTransform* root = _layoutRoot.Get()) {
            root->SetAnchoredPosition(from + (to - from) * progress);
        }
        co_await engine::NextFrame();
        // Tested after the wait, so the final position is set before the routine ends, and even a
        // slide without duration waits a frame before it clears the handle.
        if (progress >= 1.0f) {
            break;
        }
        passed += OwningRuntime().Clock().UnscaledDeltaTime();
    }
    _slideMessagesUp = {};
}

void ScreenMessage::ShowConnection(bool connecting, const std::string& text) {
    if (connecting) {
        ++_retainCount;
        AnimateOpen();
        UpdateConnectionElement(text);
        return;
    }
    if (_retainCount > 0) {
        --_retainCount;
    } else {
        // More ends than starts would hide the next attempt that runs.
        OwningRuntime().Log().Warning(
            "[ScreenMessage] a connection ended that was not reported running; the count stays 0");
    }
    // Set before AnimateClose, which may finish at once. The indicator reads the count when the
    // close ends, so an attempt started meanwhile keeps it visible. The panel stays in use, hence
    // its alpha goes back to 1.
    OnClose = [this, text] {
        UpdateConnectionElement(text);
        SetAlpha(1.0f);
    };
    AnimateClose();
}

void ScreenMessage::UpdateConnectionElement(const std::string& text) {
    if (ConnectionElement* element = _connectionElement.Get()) {
        element->Show(_retainCount > 0, text);
    }
}

void ScreenMessage::Dispose() {
    engine::StopAllRoutines(*this);
    // A stopped slide never reaches the line that clears its handle, so that is done here.
    _slideMessagesUp = {};
    GuiController::Dispose();
}

void ScreenMessage::OnObjectDestroyed() {
    Dispose();
}

}  // namespace Vessmark::Gui
