// MGui's full-screen fades and back-key disabling.
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "gui/back_button_listener.h"
#include "gui/mgui.h"
#include "gui/static_canvas.h"

namespace Vessmark::Gui {

// Fades run on the canvas group held by the static canvas. Both handlers fetch it through
// FadeLayer, which logs an error and returns null when the canvas or its group is absent, and the
// fade is then dropped. They share _fadeTweener, so a new fade kills the one in progress before
// starting its own. The back-key methods are separate and write the listener's one flag.
engine::ui::CanvasGroup* MGui::FadeLayer() const {
    StaticCanvas* canvas = _staticCanvas.Get();
    engine::ui::CanvasGroup* layer = canvas != nullptr ? canvas->FadeCanvasGroup() : nullptr;
    if (layer == nullptr) {
        OwningRuntime().Log().Error("No fade canvas group attached");
    }
    return layer;
}

void MGui::HandleFadeIn(const FadeRequest& request) {
    engine::ui::CanvasGroup* layer = FadeLayer();
    if (layer == nullptr) {
        return;
    }
    layer->Owner().SetAsLastSibling();
    if (IsFadeEffectBlocking.Value()) {
        layer->SetBlocksRaycasts(true);
    }
    _fadeTweener.Kill();
    _fadeTweener = engine::tween::FadeTo(*layer, 1.0f, request.duration)
                       .WithUnscaledTime()
                       .TiedTo(*this)
                       .OnDone(request.done);
}

void MGui::HandleFadeOut(const FadeRequest& request) {
    engine::ui::CanvasGroup* layer = FadeLayer();
    if (layer == nullptr) {
        return;
    }
    _fadeTweener.Kill();
    // The tween ends after this call has returned, so its callback holds a Ref, tested before use,
    // and its own copy of done. Input stays blocked until the fade has finished, and is released
    // before done runs.
    const engine::Ref<engine::ui::CanvasGroup> fading(layer);
    _fadeTweener = engine::tween::FadeTo(*layer, 0.0f, request.duration)
                       .WithUnscaledTime()
                       .TiedTo(*this)
                       .OnDone([fading, done = request.done] {
                           if (fading) {
                               fading->SetBlocksRaycasts(false);
                           }
                           if (done) {
                               done();
                           }
                       });
}

void MGui::DisableBackButtonProcessing(bool value, int priority) {
    if (priority < _priorityOfDisableBackButtonProcessing) {
        return;
    }
    // The priority is stored even for value false or without a listener. After an accepted call
    // with 5, a call with 3 is ignored and another with 5 still takes effect.
    _priorityOfDisableBackButtonProcessing = priority;
    if (_backButtonListener) {
        _backButtonListener->DisableProcessing = value;
    }
}

// Writes the flag whatever priority is stored, and leaves that priority unchanged.
void MGui::DisableBackButtonProcessing(bool disable) {
    if (_backButtonListener) {
        _backButtonListener->DisableProcessing = disable;
    }
}

}  // namespace Vessmark::Gui
