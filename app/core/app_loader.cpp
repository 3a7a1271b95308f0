/*
 * Carries the loading screen across the change of scene. Enabling the object starts two
 * coroutines: an endless label animation, and Load, which waits for the main scene, then for
 * AppInitialized, and then fades and destroys the object. The object must have been kept across
 * loads by OnObjectCreated, or it would go with its scene before Load could finish.
 */
#include "app/core/app_loader.h"

#include <memory>
#include <string>

#include "app/core/app_consts.h"
#include "app/core/app_core.h"
#include "engine/async/delay.h"
#include "engine/async/first_value.h"
#include "engine/async/owner_binding.h"
#include "engine/async/wait_until.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/rx/filtering.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace {

// The shortest timer there is: it fires at the next pump of the timers.
constexpr double kOneTickSeconds = 1e-7;

}  // namespace

void AppLoader::SetLoadingText(engine::ui::Text* text) {
    _loadingText = text;
}

void AppLoader::SetCanvasGroup(engine::ui::CanvasGroup* group) {
    _cg = group;
}

void AppLoader::OnObjectCreated() {
    OwningRuntime().Scenes().KeepAcrossLoads(Owner());
}

void AppLoader::OnObjectEnabled() {
    _animation = engine::StartRoutine(*this, [this] { return LoadingTextAnimation(); });
    // This replaces a group given earlier through SetCanvasGroup with the one found on the owner.
    _cg = Owner().GetComponent<engine::ui::CanvasGroup>();
    engine::StartFor(*this, [this] { return Load(); });
}

engine::Task<> AppLoader::LoadingTextAnimation() {
    for (int i = 0;; ++i) {
        co_await engine::Delay(kDotSeconds);
        // The label is fetched anew after every wait, so a missing one only skips the step and the
        // loop goes on.
        if (engine::ui::Text* text = _loadingText.Get()) {
            text->SetText("Loading" + std::string(static_cast<std::size_t>(i % 3 + 1), '.'));
        }
    }
}

engine::Task<> AppLoader::Load() {
    co_await engine::Delay(kOneTickSeconds);
    const std::shared_ptr<engine::SceneLoadOperation> load =
        OwningRuntime().Scenes().LoadAsync(AppConsts::GameProd);
    // The wait is made apart from the co_await: a lambda holding the shared operation as a
    // temporary of the awaiting expression was released one time too many by the compiler.
    const engine::SceneLoadOperation* operation = load.get();
    // The lambda holds a plain pointer, so `load` has to stay in this coroutine's frame until the
    // wait is over.
    const engine::Task<> loaded = engine::WaitUntil([operation] { return operation->IsDone(); });
    co_await loaded;
    // AppCore comes with the main scene, so after a failed load nothing would set AppInitialized
    // and the wait below would not end.
    if (load->Failed()) {
        AppCore::FailStartup(std::string("the scene \"") + AppConsts::GameProd +
                             "\" could not be loaded");
        co_return;
    }
    co_await engine::Delay(kOneTickSeconds);
    // The filter lets only true through, so the flag's starting value of false cannot end the
    // wait.
    co_await engine::FirstValue(AppCore::AppInitialized() |
                                engine::rx::Where([](bool initialized) { return initialized; }));
    if (engine::ui::CanvasGroup* group = _cg.Get()) {
        engine::tween::FadeTo(*group, 0.0f, kFadeSeconds).TiedTo(Owner());
    }
    // The wait is as long as the fade, so the object is not destroyed with the fade half done. It
    // also runs when there is no group to fade.
    co_await engine::Delay(kFadeSeconds);
    OwningRuntime().Destroy(Owner());
}
