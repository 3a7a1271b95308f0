/*
 * Runs a developer panel that steps the level, adds money, resets the data and cycles the quality.
 * Init resolves the services first and binds the buttons last, so no tap is handled before the
 * lookups have finished; the handlers still test their references, as a lookup may leave one
 * empty.
 */
#include "gameplay/screens/dev_panel.h"

#include <algorithm>
#include <string>

#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/quality/quality_manager.h"
#include "app/quality/quality_rules.h"
#include "common/managers/managers.h"
#include "common/modules/container.h"
#include "engine/async/first_value.h"
#include "engine/async/frame_waits.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

using Vessmark::Common::Managers;

engine::Task<> DevPanel::Init() {
    co_await GuiController::Init();
    _game = co_await Managers::ResolveAsync<MGame>();
    _data = co_await Managers::ResolveAsync<MData>();
    // Init is a task of the show: a panel closed while this waits stops here and never binds.
    _qm = co_await engine::FirstValue(Vessmark::Common::Modules::All().ResolveAsync<CQM>());
    co_await engine::NextFrame();
    if (auto* canvas = Owner().GetComponent<engine::ui::Canvas>()) {
        canvas->SetAdditionalShaderChannels(kShaderChannels);
    }
    Bind(closeButton.Get(), &DevPanel::Close);
    Bind(previousLevelButton.Get(), &DevPanel::PreviousLevel);
    Bind(nextLevelButton.Get(), &DevPanel::NextLevel);
    Bind(addMoneyButton.Get(), &DevPanel::AddMoney);
    Bind(resetButton.Get(), &DevPanel::Reset);
    // Shown before the button is bound, so the label is filled in ahead of the first tap.
    ShowQuality();
    Bind(qualityButton.Get(), &DevPanel::CycleQuality);
}

void DevPanel::Bind(engine::ui::Button* button, void (DevPanel::*handler)()) {
    // A button that is not assigned is skipped silently, so a panel may leave some out.
    if (button == nullptr) {
        return;
    }
    button->OnClickAsObservable()
        .Subscribe([this, handler](engine::rx::Unit) { (this->*handler)(); })
        .AddTo(ButtonBindings());
}

void DevPanel::PreviousLevel() {
    if (!_data || !_game) {
        return;
    }
    // The level stops at 0: from 0 the result is max(0, -1) = 0, and the lobby is still reopened.
    _data->Level = std::max(0, _data->Level.Value() - 1);
    (void)_game->OpenLobby(/*restart=*/false, /*victory=*/false);
}

void DevPanel::NextLevel() {
    if (!_data || !_game) {
        return;
    }
    _data->Level = _data->Level.Value() + 1;
    (void)_game->OpenLobby(/*restart=*/false, /*victory=*/false);
}

void DevPanel::AddMoney() {
    if (_data) {
        _data->Money = _data->Money.Value() + kMoneyPerTap;
    }
}

void DevPanel::Reset() {
    if (_data) {
        _data->ResetData();
    }
    // The application quits even when there was no data to reset.
    OwningRuntime().App().Quit();
}

void DevPanel::CycleQuality() {
    if (IQualityManager* manager = _qm ? _qm->QualityManager.Value() : nullptr) {
        manager->SetQuality(NextQuality(manager->GetQuality()));
    }
    // The label reads the quality back from the manager instead of showing the requested one, so
    // it matches what the manager reports.
    ShowQuality();
}

void DevPanel::ShowQuality() {
    IQualityManager* manager = _qm ? _qm->QualityManager.Value() : nullptr;
    // Without a manager the label keeps its previous text.
    if (qualityText && manager != nullptr) {
        qualityText->SetText(std::string(QualityName(manager->GetQuality())));
    }
}
