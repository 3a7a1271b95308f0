#pragma once

#include <memory>
#include <string>

#include "engine/prefs/preferences.h"
#include "engine/ui/canvas_scaler.h"
#include "gameplay/grid/c_drag_drop.h"
#include "gameplay/grid/c_item.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/gameplay/grid_world.h"

namespace gameplay_test {

// A UI fixture with a GridWorld of five cells in a row and item views of three levels per type.
class GridFixture : public testing_support::UiFixture {
protected:
    static constexpr int kMaxLevel = 3;

    void SetUp() override {
        gridWorld = std::make_unique<GridWorld>(Rt(), 5, kMaxLevel);
        config = gridWorld->config;
        data = gridWorld->data;
        world = gridWorld->world;
        game = gridWorld->game;
        gridHelper = gridWorld->gridHelper;
        economy = gridWorld->economy;
        level = gridWorld->level;
        merge = gridWorld->merge;
        dragDrop = gridWorld->dragDrop;
        screen = gridWorld->screen;
        grid = gridWorld->grid;
        Step();
    }

    // Activates the screen as the game screen does at every showing. A new grid registers at
    // its first late update and builds its item views there; they register at theirs, a frame
    // later.
    void Show() {
        screen->SetActive(true);
        RunFrames(2);
    }
    void Hide() {
        screen->SetActive(false);
        Step();
    }

    CCell& Cell(int id) { return gridWorld->Cell(id); }
    static glm::vec2 CellCentre(int id) { return GridWorld::CellCentre(id); }
    void DragBetween(glm::vec2 from, glm::vec2 to) { DragPointer(from, to, 4); }
    std::string Saved() { return gridWorld->Saved(); }

    std::unique_ptr<GridWorld> gridWorld;
    MConfig* config = nullptr;
    MData* data = nullptr;
    MWorld* world = nullptr;
    MGame* game = nullptr;
    MGridHelper* gridHelper = nullptr;
    MEconomyHelper* economy = nullptr;
    CLevelData* level = nullptr;
    SMerge* merge = nullptr;
    SDragDrop* dragDrop = nullptr;
    engine::SceneObject* screen = nullptr;
    CBattleGrid* grid = nullptr;
};

}  // namespace gameplay_test
