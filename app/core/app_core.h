#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/core/behaviour.h"
#include "engine/rx/observable_value.h"
#include "gui/gui_type.h"

// Takes the main scene from its creation to the first round: initialises the outside services,
// waits for every manager, preloads the level, releases the loader, uncovers the screen,
// creates the persistent top panel and launches the first round.
//
// An exception anywhere in that sequence ends start-up: it is logged, StartupFailure() takes
// its message and the application is asked to quit, so nothing waits for ever.
class AppCore final : public engine::Behaviour {
public:
    static constexpr double kUncoverDelaySeconds = 0.5;
    static constexpr float kUncoverSeconds = 0.5f;

    // The current Runtime's flag: true once start-up has registered the managers, found the
    // configuration and (with AppParameters::LoadLevelInMenu) loaded the level. Never false again.
    static engine::rx::ObservableValue<bool>& AppInitialized();
    // Why start-up gave up; empty while it has not.
    static const engine::rx::ObservableValue<std::string>& StartupFailure();
    // Ends start-up with `reason`: an error line, StartupFailure() set and the application asked
    // to quit. Only the first reason is kept.
    static void FailStartup(const std::string& reason);

    // Outside debug builds the engine logger's output is switched off; a debug build keeps it.
    // (The pointer is the only touch the engine knows, so there is no multi-touch to switch off.)
    static void SetAppParameters();

    // Scene value: the persistent top panel's class.
    void SetTopPanel(const Vessmark::Gui::GuiType& topPanel) { _topPanel = topPanel; }

protected:
    void OnObjectCreated() override;
    void OnObjectFirstFrame() override;

private:
    engine::Task<> StartSequence();
    engine::Task<> RunStartSequence();

    Vessmark::Gui::GuiType _topPanel;
};
