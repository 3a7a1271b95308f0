/*
 * Answers two commands with the rate-us dialog: one opens it directly, the other first tests the
 * stored level, the configured frequency and the stored click count. Both end in OnRateUs, which
 * needs a GUI manager and a screen type set beforehand.
 */
#include "app/rate_us/m_rate_us.h"

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "common/managers/managers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

engine::Task<> MRateUs::ManagerInitialization() {
    _data = co_await Managers::ResolveAsync<MData>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _guiManager = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    // A later enable subscribes again; the earlier pair must not double every request.
    _lifetimeDisposables.Clear();
    _lifetimeDisposables.Add(RateUs.Subscribe([this](const engine::rx::Unit&) { OnRateUs(); }));
    _lifetimeDisposables.Add(
        RateUsCheck.Subscribe([this](const engine::rx::Unit&) { CheckForRateUs(); }));
}

void MRateUs::OnRateUs() {
    // Read at each request, so a GUI manager published after initialization is still found.
    Vessmark::Gui::IGuiManager* manager = _guiManager ? _guiManager->GuiManager.Value() : nullptr;
    if (manager == nullptr || _rateUsScreen.type == nullptr) {
        OwningRuntime().Log().Error("[MRateUs] The rate-us dialog cannot be shown");
        return;
    }
    manager->ShowTracked(_rateUsScreen, Vessmark::Gui::DisplayMode::DialogHideScreen, nullptr);
}

bool MRateUs::ShouldAsk(int level, int frequency, int rateUsClicked) {
    // With a frequency of 5, levels 5 and 10 ask while 0 and 7 do not. Testing the frequency
    // before the remainder avoids a division by zero.
    return level > 0 && frequency > 0 && level % frequency == 0 && rateUsClicked <= 0;
}

void MRateUs::CheckForRateUs() {
    const CoreConfig* core = _config ? _config->Core() : nullptr;
    if (!_data || core == nullptr) {
        return;
    }
    if (ShouldAsk(_data->Level.Value(), core->rateUsFrequency, _data->RateUsClicked.Value())) {
        OnRateUs();
    }
}
