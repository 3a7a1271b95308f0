#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "gui/gui_controller.h"

class CQM;
class MData;
class MGame;

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The developer panel: previous and next level, 500 money a tap, a wipe of the saved data (then
// the game quits) and the quality level in a cycle. Its buttons are bound once the game, the data
// and the quality module are there; until then they do nothing.
class DevPanel final : public Vessmark::Gui::GuiController {
public:
    static constexpr float kMoneyPerTap = 500.0f;
    // The canvas passes the first three extra texture-coordinate channels to its shaders.
    static constexpr int kShaderChannels = 7;

    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> previousLevelButton;
    engine::Ref<engine::ui::Button> nextLevelButton;
    engine::Ref<engine::ui::Button> addMoneyButton;
    engine::Ref<engine::ui::Button> resetButton;
    engine::Ref<engine::ui::Button> qualityButton;
    engine::Ref<engine::ui::Text> qualityText;

protected:
    engine::Task<> Init() override;

private:
    void Bind(engine::ui::Button* button, void (DevPanel::*handler)());
    void PreviousLevel();
    void NextLevel();
    void AddMoney();
    void Reset();
    void CycleQuality();
    void ShowQuality();

    engine::Ref<MGame> _game;
    engine::Ref<MData> _data;
    std::shared_ptr<CQM> _qm;
};
