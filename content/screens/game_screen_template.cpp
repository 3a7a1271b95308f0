/*
 * Lays out the game screen from the numbers in GameScreenLayout: a grid of cells over a panel, two
 * buy buttons with the fight button between them, and two full-size containers on top. The helpers
 * create the objects and return the parts, which BuildGameScreen then wires into GameScreen and
 * CBattleGrid. Creation order matters, as later siblings are drawn above earlier ones and the
 * cells must follow their index. Graphics tagged with an id start in the colours set here and are
 * open to the colour schemes.
 */
#include "content/screens/game_screen_template.h"

#include <string>

#include "app/look/c_color_scheme.h"
#include "content/screens/ui_parts.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/screens/game_screen.h"

namespace content {

namespace {

using Layout = GameScreenLayout;
using engine::ui::RectTransform;
using namespace ui_parts;

// Together with the margins and gaps the three buttons fill the width exactly: 50 + 320 + 20 + 300
// + 20 + 320 + 50 = 1080. Widening one by more than the gap makes it overlap its neighbour.
constexpr float kButtonWidth = 320.0f;
constexpr float kFightWidth = 300.0f;
constexpr float kCellBorder = 8.0f;
constexpr float kPanelMargin = 20.0f;
constexpr engine::Color kPanelColour{0.08f, 0.10f, 0.14f, 0.55f};
constexpr engine::Color kEmptyCellColour{0.16f, 0.18f, 0.22f, 0.6f};
constexpr engine::Color kHighlightColour{1.0f, 0.95f, 0.55f, 0.9f};
constexpr engine::Color kFightColour{0.86f, 0.20f, 0.22f, 1.0f};
// The buy buttons' rounded, rimmed face, nearly white, tinted by the button's colour (the colour
// schemes set it under "FightButton").
constexpr const char* kFightFaceSprite = "Sprites/BtnFightFace";

// Tags a graphic for the colour schemes under `id`.
void TagImage(engine::ui::Image& image, const char* id) {
    auto& tag = image.Owner().AddComponent<CImageColorScheme>();
    tag._id = id;
    tag._targetImage = &image;
}

// An id may be shared: both buy buttons tag their caption "ButtonCaption", so they fall under the
// same scheme entry.
void TagText(engine::ui::Text& text, const char* id) {
    auto& tag = text.Owner().AddComponent<CTextColorScheme>();
    tag._id = id;
    tag._targetText = &text;
}

// Cell `index` sits in column index % 5 and row index / 5, counted from the top.
glm::vec2 CellCorner(int index) {
    // Heights run upwards while rows are counted downwards, hence the flip. With a step of 200,
    // cell 0 gets (0, 400), and cell 7, in column 2 of the middle row, gets (400, 200).
    const float step = Layout::kCellSize + Layout::kCellGap;
    const int column = index % Layout::kColumns;
    const int rowFromTop = index / Layout::kColumns;
    return {step * static_cast<float>(column),
            step * static_cast<float>(Layout::kRows - 1 - rowFromTop)};
}

void AddCell(engine::SceneObject& grid, int index) {
    RectTransform& rect = Place(grid, "Cell " + std::to_string(index), CellCorner(index),
                                {Layout::kCellSize, Layout::kCellSize});
    engine::SceneObject& object = rect.Owner();
    auto& background = object.AddComponent<engine::ui::Image>();
    background.SetColor(kEmptyCellColour);

    RectTransform& border = Fill(object, "Highlight");
    // The highlight follows the cell's size plus 8 units, 188 in all, and the shift by half of
    // that makes it stick out 4 units on each side, from -4 to 184.
    border.SetSizeDelta({kCellBorder, kCellBorder});
    border.SetAnchoredPosition({-kCellBorder / 2, -kCellBorder / 2});
    auto& borderImage = DecorImage(border.Owner());
    borderImage.SetColor(kHighlightColour);
    // Starts hidden; the cell receives this object as its highlightRenderer and the image on it as
    // highlightBorder.
    border.Owner().SetActive(false);

    // A point without size at the cell's centre, so what is put under it is placed from the
    // centre, whatever the cell's size.
    auto& container = object.CreateChild("Container").ReplaceTransform<RectTransform>();
    container.SetAnchorMin({0.5f, 0.5f});
    container.SetAnchorMax({0.5f, 0.5f});
    container.SetSizeDelta({0.0f, 0.0f});
    container.SetAnchoredPosition({0.0f, 0.0f});

    CCell& cell = object.AddComponent<CCell>();
    cell.dropBgImage = &background;
    cell.container = &container;
    cell.highlightRenderer = &border.Owner();
    cell.highlightBorder = &borderImage;
}

CBattleGrid& AddGrid(engine::SceneObject& screen) {
    const float step = Layout::kCellSize + Layout::kCellGap;
    // Each step includes a gap, and the last cell needs none after it: 5 * 200 - 20 = 980 wide and
    // 3 * 200 - 20 = 580 high. From a left edge of 50 this leaves 50 on the right too.
    const glm::vec2 size{step * Layout::kColumns - Layout::kCellGap,
                         step * Layout::kRows - Layout::kCellGap};
    RectTransform& rect = Place(screen, "Grid", {Layout::kGridLeft, Layout::kGridBottom}, size);
    // Cells are made in index order, and before the grid component is added, so that it joins an
    // object whose cells are all in place.
    for (int i = 0; i < Layout::kCellCount; ++i) {
        AddCell(rect.Owner(), i);
    }
    CBattleGrid& grid = rect.Owner().AddComponent<CBattleGrid>();
    // The hand-over at Fight: a new flight every 0.15 s, each lasting half a second.
    grid.itemTravelDelay = 0.15f;
    // Longer than the delay, so flights overlap: the fourth starts 0.45 s after the first, which
    // is still on its way.
    grid.itemTravelTime = 0.5f;
    return grid;
}

// A sibling made before the grid, not its parent: it is drawn under the cells, and the margin does
// not shift them. It measures 1020 by 620 from (30, 330), which leaves 40 units above the buttons'
// top at 290.
engine::SceneObject& AddGridBackground(engine::SceneObject& screen) {
    const float step = Layout::kCellSize + Layout::kCellGap;
    const glm::vec2 size{step * Layout::kColumns - Layout::kCellGap + 2 * kPanelMargin,
                         step * Layout::kRows - Layout::kCellGap + 2 * kPanelMargin};
    RectTransform& rect =
        Place(screen, "GridBg",
              {Layout::kGridLeft - kPanelMargin, Layout::kGridBottom - kPanelMargin}, size);
    auto& panel = DecorImage(rect.Owner());
    panel.SetColor(kPanelColour);
    TagImage(panel, "GridPanel");
    return rect.Owner();
}

struct BuyButtonParts {
    engine::ui::Button* button = nullptr;
    engine::ui::Text* price = nullptr;
    CUiBtnGrayscale* look = nullptr;
};

// The face (the tap target), the weapon icon, the caption, and the coin beside the price.
BuyButtonParts AddBuyButton(engine::SceneObject& screen, const std::string& name, float left,
                            EBtnType type, std::string caption) {
    RectTransform& rect =
        Place(screen, name, {left, Layout::kButtonBottom}, {kButtonWidth, Layout::kButtonHeight});
    engine::SceneObject& object = rect.Owner();
    auto& face = object.AddComponent<engine::ui::Image>();
    auto& button = object.AddComponent<engine::ui::Button>();

    // Positions are inside the 320 by 200 face. The icon ends at 134, just under the caption at
    // 140, and the coin and the price share the centre height 79 (54 + 25 and 34 + 45).
    auto& icon = DecorImage(Place(object, "Icon", {24, 24}, {110, 110}).Owner());
    TagText(Label(object, "Caption", {0, 140}, {kButtonWidth, 50}, std::move(caption), 40),
            "ButtonCaption");
    auto& coin = DecorImage(Place(object, "Coin", {150, 54}, {50, 50}).Owner());
    engine::ui::Text& price = Label(object, "Price", {205, 34}, {100, 90}, "0", 56);

    CUiBtnGrayscale& look = object.AddComponent<CUiBtnGrayscale>();
    // The face, icon and coin get no sprite here; the look component holds pointers to them, and
    // the type tells it which weapon the button is for.
    look.type = type;
    look.btnMain = &face;
    look.btnIcon = &icon;
    look.btnCoinIcon = &coin;
    look.priceTxt = &price;
    return {&button, &price, &look};
}

engine::ui::Button& AddFightButton(engine::SceneObject& screen) {
    // One gap after the melee button: 50 + 320 + 20 = 390. It ends at 690, 20 short of the range
    // button.
    const float left = Layout::kGridLeft + (kButtonWidth + 20.0f);
    RectTransform& rect =
        Place(screen, "Fight", {left, Layout::kButtonBottom}, {kFightWidth, Layout::kButtonHeight});
    auto& face = rect.Owner().AddComponent<engine::ui::Image>();
    face.SetSprite(kFightFaceSprite);
    face.SetColor(kFightColour);
    TagImage(face, "FightButton");
    Label(rect.Owner(), "Label", {0, 0}, {kFightWidth, Layout::kButtonHeight}, "FIGHT!", 64);
    return rect.Owner().AddComponent<engine::ui::Button>();
}

}  // namespace

void BuildGameScreen(engine::Resources& /*resources*/, engine::SceneObject& root) {
    Stretch(root.ReplaceTransform<RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();

    engine::SceneObject& content = SafeAreaContent(root);
    engine::SceneObject& gridBg = AddGridBackground(content);
    CBattleGrid& grid = AddGrid(content);
    // Mirrors the melee button's left margin: 1080 - 50 - 320 = 710.
    const float rangeLeft = 1080.0f - Layout::kGridLeft - kButtonWidth;
    const BuyButtonParts melee =
        AddBuyButton(content, "BuyMelee", Layout::kGridLeft, EBtnType::melee, "MELEE");
    engine::ui::Button& fight = AddFightButton(content);
    const BuyButtonParts range =
        AddBuyButton(content, "BuyRange", rangeLeft, EBtnType::range, "RANGE");
    // Last, so that the merge effect and a dragged item are drawn above everything else.
    grid.FxContainer = &Fill(content, "Fx");
    grid.dragDropContainer = &Fill(content, "DragContainer");

    GameScreen& screen = root.AddComponent<GameScreen>();
    screen.SetCanvasGroup(&group);
    screen.meleeButton = melee.button;
    screen.rangeButton = range.button;
    screen.fightButton = &fight;
    screen.meleeCostText = melee.price;
    screen.rangeCostText = range.price;
    screen.meleeGrayscale = melee.look;
    screen.rangeGrayscale = range.look;
    screen.grid = &grid;
    screen.gridBg = &gridBg;
}

}  // namespace content
