/*
 * Keeps a panel in step with the player data and with the GUI stack. Init resolves the managers
 * and then calls Subscribe, which binds the level and money texts, the restart button and one
 * stack handler. From then on data changes write the texts, while OnStackChanged switches parts of
 * the panel when certain screens open. The stack handler is held by its id in stackHandler_, so
 * RemoveStackHandler has to run before the panel goes away.
 */
#include "gameplay/screens/top_panel.h"

#include <typeinfo>

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "common/misc/invariant_number.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "gameplay/screens/game_end_screen.h"
#include "gameplay/screens/game_screen.h"
#include "gameplay/screens/lobby_screen.h"
#include "gameplay/screens/screen_rules.h"
#include "gameplay/widgets/special_button.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

namespace {

// Switches the whole object that carries the component, and passes over an empty reference, so a
// panel without one of its parts still works.
template <class Component>
void SetShown(const engine::Ref<Component>& component, bool shown) {
    if (component) {
        component->Owner().SetActive(shown);
    }
}

}  // namespace

// The stack handler belongs to the original; a copy registers its own at its first Init.
TopPanel::TopPanel(const TopPanel& other)
    : GuiController(other),
      _settings(other._settings),
      _levelNumText(other._levelNumText),
      _moneyText(other._moneyText),
      _levelProgressBar(other._levelProgressBar),
      _levelProgressFill(other._levelProgressFill),
      _levelProgressText(other._levelProgressText),
      _restartButton(other._restartButton) {}

// Takes over the editor values only. The managers and stackHandler_ of the target stay as they
// were, so it keeps its own registration and never holds the id of another panel's handler.
TopPanel& TopPanel::operator=(const TopPanel& other) {
    if (this != &other) {
        GuiController::operator=(other);
        _settings = other._settings;
        _levelNumText = other._levelNumText;
        _moneyText = other._moneyText;
        _levelProgressBar = other._levelProgressBar;
        _levelProgressFill = other._levelProgressFill;
        _levelProgressText = other._levelProgressText;
        _restartButton = other._restartButton;
    }
    return *this;
}

engine::Task<> TopPanel::Init() {
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _world = co_await Managers::ResolveAsync<MWorld>();
    // Subscribe dereferences the data and the GUI manager without a check, so nothing may be bound
    // when one is missing. The message names just the first one missing: with both MGui and MData
    // absent it says MGui.
    if (!_gui || !_data || !_game) {
        OwningRuntime().Log().Error(
            fmt::format("[TopPanel] {0} is not registered; the panel is not set up for this show",
                        !_gui    ? "MGui"
                        : !_data ? "MData"
                                 : "MGame"));
        co_return;
    }
    Subscribe();
}

void TopPanel::Subscribe() {
    auto& lifetime = LifetimeDisposables();
    _data->Level
        .Subscribe([this](int level) {
            const std::string text = LevelText(level);
            if (_levelNumText) {
                _levelNumText->SetText(text);
            }
            if (_levelProgressText) {
                _levelProgressText->SetText(text);
            }
        })
        .AddTo(lifetime);
    _data->Money
        .Subscribe([this](float money) {
            if (!_moneyText) {
                return;
            }
            _moneyText->SetText(common::FormatRoundedHalfEven(money));
            // The layout is rebuilt at once, as a new amount can change the width of the text.
            if (auto* rect = engine::ui::AsRect(&_moneyText->Owner().GetTransform())) {
                OwningRuntime().Service<engine::ui::UiSystem>().RebuildImmediate(*rect);
            }
        })
        .AddTo(lifetime);
    if (_restartButton) {
        _restartButton->OnClickAsObservable()
            .Subscribe([this](engine::rx::Unit) {
                if (_game) {
                    (void)_game->OpenLobby(/*restart=*/true, /*victory=*/false);
                }
            })
            .AddTo(ButtonBindings());
    }
    // One handler at a time, whatever the number of shows.
    RemoveStackHandler();
    // Without a manager no handler is added, and stackHandler_ keeps the 0 set by
    // RemoveStackHandler, so a later removal has nothing to do.
    if (Vessmark::Gui::IGuiManager* manager = _gui->GuiManager.Value()) {
        stackHandler_ =
            manager->AddOnGuiStackChanged([this](Vessmark::Gui::GuiControllerBase& gui,
                                                 bool opened) { OnStackChanged(gui, opened); });
    }
}

void TopPanel::OnStackChanged(Vessmark::Gui::GuiControllerBase& gui, bool opened) {
    if (!opened) {
        return;
    }
    // The dynamic type is compared exactly, so a class derived from one of these screens does not
    // match. Opening the lobby or the game screen shows the settings area, the end screen hides
    // it, and another controller leaves the panel as it is.
    const std::type_info& type = typeid(gui);
    bool settingsShown = false;
    if (type == typeid(LobbyScreen) || type == typeid(GameScreen)) {
        settingsShown = true;
    } else if (type != typeid(GameEndScreen)) {
        return;
    }
    SetShown(_settings, settingsShown);
    SetShown(_levelNumText, true);
    SetShown(_levelProgressBar, false);
    SetShown(_restartButton, false);
}

// An id of 0 means that no handler is registered. The id is cleared even when the manager is
// already gone, which makes a second call harmless, such as destruction after Dispose.
void TopPanel::RemoveStackHandler() {
    if (stackHandler_ == 0) {
        return;
    }
    if (_gui) {
        if (Vessmark::Gui::IGuiManager* manager = _gui->GuiManager.Value()) {
            manager->RemoveOnGuiStackChanged(stackHandler_);
        }
    }
    stackHandler_ = 0;
}

void TopPanel::Dispose() {
    RemoveStackHandler();
    GuiController::Dispose();
}

void TopPanel::OnObjectDestroyed() {
    RemoveStackHandler();
    GuiController::OnObjectDestroyed();
}
