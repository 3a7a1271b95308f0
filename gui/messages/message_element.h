#pragma once

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace Vessmark::Gui {

// One line of the toast panel. Above the lowest quality level its animator shows it ("show"),
// hides it after its time ("hide") or at once ("quick_hide"); both hide clips end by destroying
// the line. At the lowest level no animation runs: the line is destroyed after its time, or at
// once when hidden.
class MessageElement final : public engine::Behaviour {
public:
    // Editor values.
    engine::Ref<engine::ui::Text> _messageText;
    engine::Ref<engine::anim::Animator> _animator;

    // `time` in seconds of real time; without a colour the text keeps the template's.
    void Init(const std::string& text, float time, std::optional<engine::Color> color = {});
    void Hide();
    bool IsHiding() const { return _isHiding; }

private:
    bool Animated() const;
    void SetTrigger(const char* trigger);
    void DestroyLine();

    bool _isHiding = false;
};

}  // namespace Vessmark::Gui
