/*
 * Runs the life of one toast line, by animator triggers or, at the lowest quality level, by plain
 * destruction. Init starts the timer that ends the line, and Hide ends it early.
 */
#include "gui/messages/message_element.h"

#include "common/extensions/behaviour_extensions.h"
#include "engine/anim/animator.h"
#include "engine/core/quality_settings.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace Vessmark::Gui {

using Common::Extensions::BehaviourExtensions;

bool MessageElement::Animated() const {
    // Read anew on each call, so a quality change between Init and Hide takes effect.
    return OwningRuntime().Service<engine::QualitySettings>().Index() > 0;
}

void MessageElement::SetTrigger(const char* trigger) {
    if (engine::anim::Animator* animator = _animator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void MessageElement::DestroyLine() {
    OwningRuntime().Destroy(Owner());
}

void MessageElement::Init(const std::string& text, float time, std::optional<engine::Color> color) {
    if (engine::ui::Text* label = _messageText.Get()) {
        label->SetText(text);
        if (color) {
            label->SetColor(*color);
        }
    }
    if (Animated()) {
        SetTrigger("show");
        // The timer only fires the trigger here; the line is destroyed later, at the end of the
        // hide clip.
        BehaviourExtensions::StartBehaviourTimer(this, time, false, true,
                                                 [this] { SetTrigger("hide"); });
    } else {
        BehaviourExtensions::StartBehaviourTimer(this, time, false, true,
                                                 [this] { DestroyLine(); });
    }
}

void MessageElement::Hide() {
    // The panel may call this again while the line is still a child and fading out; the flag keeps
    // the trigger from being set twice.
    if (_isHiding) {
        return;
    }
    _isHiding = true;
    if (Animated()) {
        SetTrigger("quick_hide");
    } else {
        DestroyLine();
    }
}

}  // namespace Vessmark::Gui
