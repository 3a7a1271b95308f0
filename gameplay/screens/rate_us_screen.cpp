/*
 * Wires the two buttons of the rating dialog once the player data has been resolved; without it
 * neither button is bound.
 */
#include "gameplay/screens/rate_us_screen.h"

#include "app/data/m_data.h"
#include "common/managers/managers.h"
#include "engine/core/runtime.h"
#include "engine/ui/selectable.h"

using Vessmark::Common::Managers;

// The two parts are joined with nothing between them, so storeAddress must already end with
// whatever precedes the identifier.
std::string RateUsScreen::StorePage() const {
    return storeAddress + OwningRuntime().App().Identifier();
}

engine::Task<> RateUsScreen::Init() {
    co_await GuiController::Init();
    _data = co_await Managers::ResolveAsync<MData>();
    if (!_data) {
        OwningRuntime().Log().Error(
            "[RateUsScreen] MData is not registered; the dialog's buttons do nothing");
        co_return;
    }
    if (backButton) {
        backButton->OnClickAsObservable()
            .Subscribe([this](engine::rx::Unit) { Close(); })
            .AddTo(ButtonBindings());
    }
    if (rateUsButton) {
        rateUsButton->OnClickAsObservable()
            .Subscribe([this](engine::rx::Unit) {
                // The press is counted first, and Close comes last, after the dialog has been used
                // to build the address.
                _data->RateUsClicked = _data->RateUsClicked.Value() + 1;
                OwningRuntime().App().OpenUrl(StorePage());
                Close();
            })
            .AddTo(ButtonBindings());
    }
}
