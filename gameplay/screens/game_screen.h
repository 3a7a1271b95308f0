#pragma once

#include "app/config/enums.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "gameplay/economy/buy_buttons.h"
#include "gui/gui_controller.h"

class CBattleContainer;
class CBattleGrid;
class CLevelData;
class CTutorial;
class CUiBtnGrayscale;
class EconomyConfig;
class MConfig;
class MData;
class MEconomyHelper;
class MGame;
class MGridHelper;
class MVibrations;
class MWorld;
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace Vessmark::Common {
class MPool;
}

// The screen of a round before and during the battle: the merge grid, the melee and range buy
// buttons with their prices and looks, and the Fight button. It holds no game rule: its buttons
// execute MGame's commands, and it mirrors the money, the prices, the free cells and the hand-over
// of the weapons and the tutorial's step in what its buttons and its grid show. Not final: the top
// panel tells it apart from its subclasses by exact class.
//
// Everything is set up by Init at every show (the screen stays pooled between rounds); what Init
// subscribes ends when the screen is closed. A manager the screen uses that never registers, or no
// current level, is reported by an error line and leaves the screen unset for that show.
class GameScreen : public Vessmark::Gui::GuiController {
public:
    GameScreen() = default;
    GameScreen(const GameScreen&) = default;
    GameScreen& operator=(const GameScreen&) = default;

    // Editor values.
    engine::Ref<engine::ui::Button> meleeButton;
    engine::Ref<engine::ui::Button> rangeButton;
    engine::Ref<engine::ui::Button> fightButton;
    engine::Ref<engine::ui::Text> meleeCostText;
    engine::Ref<engine::ui::Text> rangeCostText;
    engine::Ref<CUiBtnGrayscale> meleeGrayscale;
    engine::Ref<CUiBtnGrayscale> rangeGrayscale;
    // When not set, the first grid among the children at the first show, kept from then on.
    engine::Ref<CBattleGrid> grid;
    // The grid's background, shown and hidden with it.
    engine::Ref<engine::SceneObject> gridBg;

    // Shows and hides the three buttons by ButtonsShownFor, then evaluates both buy buttons.
    // A type outside the four throws std::out_of_range("type").
    void SetButtonsState(EBtnType type, bool state);
    // Evaluates one buy button (see EvaluateBuyButton); nothing before the show is set up.
    void InteractionBtnSub(EBtnType type);
    void SetGridState(bool state);
    void MeleeButtonClickedHandler();
    void RangeButtonClickedHandler();
    void FightButtonClickedHandler();

protected:
    engine::Task<> Init() override;

private:
    // False, after an error line, when a manager the screen uses is missing.
    template <class M>
    bool Resolved(const engine::Ref<M>& manager);
    void Subscribe();
    // The tutorial's step commands: each shows only the buttons of its step.
    void SubscribeTutorial(CTutorial& tutorial);
    BuyButton MeleeBuyButton() const;
    BuyButton RangeBuyButton() const;

    engine::Ref<MData> _data;
    engine::Ref<MGame> _mGame;
    engine::Ref<MConfig> _config;
    engine::Ref<MWorld> _mWorld;
    engine::Ref<Vessmark::Common::MPool> _pool;
    engine::Ref<MVibrations> _vibro;
    engine::Ref<MEconomyHelper> economyHelper;
    engine::Ref<MGridHelper> gridHelper;
    EconomyConfig* _economy = nullptr;
    // The first tutorial among the children, taken at every show.
    engine::Ref<CTutorial> tutorial;
    engine::Ref<CLevelData> lvl;
    engine::Ref<CBattleContainer> cBattleContainer;
};
