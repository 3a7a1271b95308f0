#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "gameplay/screens/end_screen_data.h"
#include "gui/gui_controller.h"

class MConfig;
class MData;
class MGame;
class SpecialButton;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The screen that closes every round: the win or the loss look, the level reward (paid at each
// show, after a win and a loss alike), the level-completed or level-failed sound, and a continue
// button whose first click goes on to the next round through MGame::OpenLobby.
//
// Everything is set up by Init at every show. A manager it needs that never registers is
// reported by an error line and leaves the screen unset for that show.
class GameEndScreen final : public Vessmark::Gui::GuiController {
public:
    GameEndScreen() = default;
    GameEndScreen(const GameEndScreen&) = default;
    GameEndScreen& operator=(const GameEndScreen&) = default;

    // Editor values.
    engine::Ref<engine::ui::Image> _backgroundImage;
    // The celebration, shown after a win only.
    engine::Ref<engine::SceneObject> _fx;
    engine::Ref<SpecialButton> _continueButton;
    engine::Ref<engine::ui::Image> _continueButtonImage;
    engine::Ref<engine::ui::Text> _continueButtonText;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Image> _titleBackground;
    engine::Ref<engine::SceneObject> _rewardTransform;
    engine::Ref<engine::ui::Text> _rewardText;
    EndScreenData _winScreenData;
    EndScreenData _looseScreenData;

    void WinSetup();
    void LooseSetup();
    // Shows or hides the reward panel, and pays the level's reward whatever `state` is.
    void SetRewardState(bool state);

protected:
    engine::Task<> Init() override;

private:
    void Setup(const EndScreenData& look, bool victory);

    engine::Ref<MGame> _game;
    engine::Ref<MConfig> _config;
    engine::Ref<MData> _data;
};
