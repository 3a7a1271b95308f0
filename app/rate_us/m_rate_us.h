#pragma once

#include "common/managers/manager.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "gui/gui_type.h"

class MConfig;
class MData;
namespace Vessmark::Gui {
class MGui;
}

// Opens the dialog that asks the player to rate the game: RateUs always, RateUsCheck only at
// every rateUsFrequency-th stored level above 0 while the player has never pressed its rate
// button. Nothing in the game executes RateUsCheck.
class MRateUs final : public Vessmark::Common::Manager<MRateUs> {
public:
    engine::rx::Command<engine::rx::Unit> RateUs;
    engine::rx::Command<engine::rx::Unit> RateUsCheck;

    // Scene value: the dialog's class (a game screen, which builds on this layer).
    void SetRateUsScreen(const Vessmark::Gui::GuiType& screen) { _rateUsScreen = screen; }

    void OnRateUs();
    void CheckForRateUs();
    // The rule of CheckForRateUs; a frequency of 0 or less never asks.
    static bool ShouldAsk(int level, int frequency, int rateUsClicked);

protected:
    engine::Task<> ManagerInitialization() override;

private:
    engine::Ref<MData> _data;
    engine::Ref<MConfig> _config;
    engine::Ref<Vessmark::Gui::MGui> _guiManager;
    // The two command subscriptions, for the manager's whole life.
    engine::rx::DisposableGroup _lifetimeDisposables;
    Vessmark::Gui::GuiType _rateUsScreen;
};
