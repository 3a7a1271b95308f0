#pragma once

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "gui/gui_controller.h"

class MConfig;
class MData;
class MGame;
class MWorld;
class SpecialButton;
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// The persistent panel at the top of the screen: the level number, the money, and the area that
// holds the settings pop-up; a level progress bar and a restart button that the game hides from
// the first round on. It follows the player data and, when the lobby, the game screen or the end
// screen is opened (those exact classes), shows or hides its parts.
//
// Init runs at every show (the panel is shown once and kept); its stack handler is registered
// once at a time, replaced by the next Init and removed by Dispose and on destruction.
class TopPanel final : public Vessmark::Gui::GuiController {
public:
    TopPanel() = default;
    TopPanel(const TopPanel& other);
    TopPanel& operator=(const TopPanel& other);

    // Editor values.
    engine::Ref<engine::ui::RectTransform> _settings;
    engine::Ref<engine::ui::Text> _levelNumText;
    engine::Ref<engine::ui::Text> _moneyText;
    engine::Ref<engine::ui::RectTransform> _levelProgressBar;
    // Not used by the code.
    engine::Ref<engine::ui::Image> _levelProgressFill;
    engine::Ref<engine::ui::Text> _levelProgressText;
    engine::Ref<SpecialButton> _restartButton;

    // The handler of the GUI stack's changes; only openings count.
    void OnStackChanged(Vessmark::Gui::GuiControllerBase& gui, bool opened);
    void Dispose() override;

protected:
    engine::Task<> Init() override;
    void OnObjectDestroyed() override;

private:
    void Subscribe();
    void RemoveStackHandler();

    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::Ref<MData> _data;
    engine::Ref<MGame> _game;
    engine::Ref<MConfig> _config;
    engine::Ref<MWorld> _world;
    engine::ConnectionId stackHandler_ = 0;
};
