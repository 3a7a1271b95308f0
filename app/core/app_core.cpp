/*
 * Runs start-up as one coroutine, begun on the object's first frame after its creation has set up
 * the outside services. StartSequence does the work in a fixed order, and RunStartSequence around
 * it turns an exception into FailStartup. The results are published through StartupState, where
 * AppLoader waits for them, so moving a step across the line that sets AppInitialized changes what
 * the loader's end guarantees.
 */
#include "app/core/app_core.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/core/app_parameters.h"
#include "app/core/startup_state.h"
#include "app/game/m_game.h"
#include "app/levels/m_world.h"
#include "app/services/outside_services.h"
#include "common/managers/managers.h"
#include "engine/async/delay.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/owner_binding.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

namespace {

// Turns a null manager into an exception with its name, which RunStartSequence reports as the
// reason for the failed start-up.
template <class T>
T& Require(const engine::Ref<T>& manager, const char* name) {
    if (!manager) {
        throw std::runtime_error(fmt::format("{} did not register", name));
    }
    return *manager;
}

}  // namespace

engine::rx::ObservableValue<bool>& AppCore::AppInitialized() {
    return StartupState::Current().appInitialized;
}

const engine::rx::ObservableValue<std::string>& AppCore::StartupFailure() {
    return StartupState::Current().failure;
}

// The reason must not be empty: empty text stands for "no failure" and decides whether a later
// call is ignored.
void AppCore::FailStartup(const std::string& reason) {
    StartupState& state = StartupState::Current();
    if (!state.failure.Value().empty()) {
        return;
    }
    engine::Runtime& runtime = *engine::Runtime::Current();
    runtime.Log().Error(fmt::format("[AppCore] Start-up failed: {}", reason));
    state.failure = reason;
    runtime.App().Quit();
}

void AppCore::SetAppParameters() {
    engine::Runtime& runtime = *engine::Runtime::Current();
    if (!runtime.App().IsDebugBuild()) {
        runtime.Log().SetOutputEnabled(false);
    }
}

void AppCore::OnObjectCreated() {
    engine::Runtime& runtime = OwningRuntime();
    runtime.Scenes().KeepAcrossLoads(Owner());
    OutsideServices& services = runtime.Service<OutsideServices>();
    services.Social().Initialize();
    services.Analytics().Initialize();
}

void AppCore::OnObjectFirstFrame() {
    engine::StartFor(*this, [this] { return RunStartSequence(); });
}

engine::Task<> AppCore::RunStartSequence() {
    try {
        co_await StartSequence();
    } catch (const engine::OperationCanceled&) {
        // A cancelled sequence is not a failed one, so it is passed on ahead of the general
        // handler and does not quit the application.
        throw;
    } catch (const std::exception& error) {
        OwningRuntime().Log().Exception(error);
        FailStartup(error.what());
    }
}

engine::Task<> AppCore::StartSequence() {
    SetAppParameters();
    co_await Managers::AllManagersRegistration();
    Require(co_await Managers::ResolveAsync<MConfig>(), "MConfig");
    if (AppParameters::LoadLevelInMenu()) {
        MWorld& world = Require(co_await Managers::ResolveAsync<MWorld>(), "MWorld");
        co_await world.LoadLevel();
    }
    // This releases AppLoader, so the configuration and a preloaded level must be in place by now.
    // The gui and MGame are resolved only afterwards, and the first round is launched last.
    AppInitialized() = true;
    const engine::Ref<Vessmark::Gui::MGui> gui =
        co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    Require(gui, "MGui");
    const engine::Ref<MGame> game = co_await Managers::ResolveAsync<MGame>();
    Require(game, "MGame");
    // The fade-in takes no time; after a hold of 0.5 s the fade-out takes another 0.5 s.
    gui->FadeIn.Execute({0.0f, nullptr});
    co_await engine::Delay(kUncoverDelaySeconds);
    // The gui is tested again because the coroutine was suspended since the first test; the same
    // holds for the game below.
    Require(gui, "MGui").FadeOut.Execute({kUncoverSeconds, nullptr});
    if (Vessmark::Gui::IGuiManager* manager = gui->GuiManager.Value()) {
        // A missing class is logged and start-up goes on without the panel, while a panel of this
        // class that the manager already has is not shown a second time.
        if (_topPanel.type == nullptr) {
            OwningRuntime().Log().Error("[AppCore] The scene set no class for the top panel");
        } else if (manager->TryGet(_topPanel) == nullptr) {
            manager->ShowTracked(_topPanel, Vessmark::Gui::DisplayMode::Persistent, nullptr);
        }
    }
    co_await Require(game, "MGame").LaunchRound();
}
