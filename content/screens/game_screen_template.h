#pragma once

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace content {

// The game screen's layout on the 1080-unit-wide reference canvas (portrait, 1080 x 1920), in
// canvas units from the lower-left corner: three rows of five cells above the buy and Fight
// buttons, the battle in view above them.
struct GameScreenLayout {
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;
    static constexpr int kCellCount = kColumns * kRows;
    static constexpr float kCellSize = 180.0f;
    static constexpr float kCellGap = 20.0f;
    // The grid's lower-left corner.
    static constexpr float kGridLeft = 50.0f;
    static constexpr float kGridBottom = 350.0f;
    static constexpr float kButtonBottom = 90.0f;
    static constexpr float kButtonHeight = 200.0f;
};

// Makes `root` the game screen; its parts, under the safe-area child "SafeArea": the background
// panel, the grid of "Cell 0" to "Cell 14" (cell 0 at the upper left, rows left to right, top to
// bottom; the hierarchy order is the saved ids), the drag container and the effect container
// above the cells, and the buttons "BuyMelee", "Fight" and "BuyRange". Registers the buy buttons'
// sprites in `resources` when missing.
void BuildGameScreen(engine::Resources& resources, engine::SceneObject& root);

}  // namespace content
