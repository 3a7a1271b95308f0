#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "gui/gui_controller.h"

class MConfig;
class MData;
class MGame;
class SpecialButton;
namespace engine::ui {
class Text;
}

// One marker of the lobby's level row: a state object each for a level passed (0), the current
// one (1) and one still ahead (2), and texts that show its level number.
class LevelToggle final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> states;
    std::vector<engine::Ref<engine::ui::Text>> levelNum;

    // Activates states[state] alone (the states that exist; none for a state beyond them) and
    // writes `lvlNum` to every number text.
    void Init(int lvlNum, int state);
};

// A start screen with a play button and a row of level markers showing where the player stands
// in a block of levels. Depending on the configured start mode, the first tap or the first press
// on play launches the round. No part of the game shows it; it works whenever it is shown.
class LobbyScreen final : public Vessmark::Gui::GuiController {
public:
    LobbyScreen() = default;
    LobbyScreen(const LobbyScreen&) = default;
    LobbyScreen& operator=(const LobbyScreen&) = default;

    // Editor values.
    engine::Ref<SpecialButton> playBtn;
    std::vector<engine::Ref<LevelToggle>> levelToggles;

    // Lays out the row for the zero-based level index.
    void ShowLevelRow(int level);

protected:
    engine::Task<> Init() override;

private:
    engine::Ref<MGame> _game;
    engine::Ref<MData> _data;
    engine::Ref<MConfig> _config;
    engine::Ref<Vessmark::Gui::MGui> _gui;
};
