#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "content/pools/gui_pool.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"
#include "gameplay/economy/s_ui_btn_grayscale.h"
#include "gameplay/screens/game_screen.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/gameplay/grid_world.h"

namespace gameplay_test {

// The managers and systems of the grid, MGui on its root canvas, and the game screen's template
// from the content in "GuiPool", shown through MGui as the round does.
class GameScreenFixture : public testing_support::UiFixture {
protected:
    static constexpr int kMaxLevel = 3;

    void SetUp() override {
        gridWorld = std::make_unique<GridWorld>(Rt(), 0, kMaxLevel);
        battleContainer = &Rt().CreateObject("BattleContainer").AddComponent<CBattleContainer>();
        gridWorld->level->battleContainer = battleContainer;
        content::AddGuiTemplates(
            Rt().Assets(),
            *Vessmark::Common::Managers::Resolve<Vessmark::Common::MPool>()->GUIPool());
        Rt().CreateObject("SUiBtnGrayscale").AddComponent<SUiBtnGrayscale>();
        Step();
    }

    // Shows the screen and lets the grid and then its item views register.
    GameScreen& Show() {
        screen = gridWorld->guiRoot.gui->Show<GameScreen>(Vessmark::Gui::DisplayMode::Screen);
        RunFrames(3);
        return *screen;
    }
    // The animated close, to its end.
    void Close() {
        gridWorld->guiRoot.gui->Close(*screen, true);
        RunFrames(30);
    }

    // The object at `path` among the screen's parts, below its safe-area child ("Grid/Cell 2"
    // is "SafeArea/Grid/Cell 2" below the screen), or null.
    engine::SceneObject* Find(std::string_view partPath) const {
        const std::string fullPath = "SafeArea/" + std::string(partPath);
        std::string_view path = fullPath;
        engine::SceneObject* at = &screen->Owner();
        while (at != nullptr && !path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            engine::SceneObject* next = nullptr;
            for (engine::SceneObject* child : at->Children()) {
                if (child->Name() == name) {
                    next = child;
                    break;
                }
            }
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at;
    }
    engine::SceneObject& At(std::string_view path) const {
        engine::SceneObject* found = Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no object at " + std::string(path));
        }
        return *found;
    }
    // The screen point at the centre of the rectangle at `path`.
    glm::vec2 CentreOf(std::string_view path) const {
        const auto corners = engine::ui::AsRect(&At(path).GetTransform())->WorldCorners();
        return engine::ui::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    }
    bool Shown(std::string_view path) const { return At(path).ActiveInHierarchy(); }
    std::string TextOf(std::string_view path) const {
        return At(path).GetComponent<engine::ui::Text>()->GetText();
    }
    CCell& Cell(int id) const { return *screen->grid->cells.at(static_cast<std::size_t>(id)); }
    void TapOn(std::string_view path) { Tap(CentreOf(path)); }
    void Drag(std::string_view from, std::string_view to) {
        DragPointer(CentreOf(from), CentreOf(to), 4);
        Step();
    }

    std::unique_ptr<GridWorld> gridWorld;
    CBattleContainer* battleContainer = nullptr;
    GameScreen* screen = nullptr;
};

}  // namespace gameplay_test
