/*
 * Builds two developer screens: a panel with a column of buttons on a card, and a cheats screen
 * whose single button carries a DevPanelOpener. Both stretch the root, give it a canvas group and
 * make their buttons with AddButton, then pass the resulting pointers to the screen's component.
 */
#include "content/screens/dev_tools_templates.h"

#include <string>

#include "content/screens/dev_panel_opener.h"
#include "content/screens/ui_parts.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/screens/cheats_screen.h"
#include "gameplay/screens/dev_panel.h"

namespace content {

namespace {

using engine::ui::RectTransform;

constexpr glm::vec2 kButtonSize{560.0f, 110.0f};
constexpr float kButtonGap = 20.0f;
constexpr engine::Color kCardColour{0.05f, 0.06f, 0.09f, 0.92f};
constexpr engine::Color kButtonColour{0.22f, 0.45f, 0.80f, 1.0f};

// Plain pointers to components that belong to the scene objects; the struct only returns them
// together.
struct ButtonParts {
    engine::ui::Button* button;
    engine::ui::Text* caption;
};

// The fill image and the button share one object, and the caption is a child of the same size, so
// a new button size needs no separate change for the text.
ButtonParts AddButton(engine::SceneObject& parent, const std::string& name, glm::vec2 lowerLeft,
                      glm::vec2 size, std::string text,
                      const std::string& captionName = "Caption") {
    engine::SceneObject& object = ui_parts::Place(parent, name, lowerLeft, size).Owner();
    object.AddComponent<engine::ui::Image>().SetColor(kButtonColour);
    engine::ui::Text& caption =
        ui_parts::Label(object, captionName, {0.0f, 0.0f}, size, std::move(text), 44);
    return {&object.AddComponent<engine::ui::Button>(), &caption};
}

}  // namespace

void BuildDevPanel(engine::Resources&, engine::SceneObject& root) {
    ui_parts::Stretch(root.ReplaceTransform<RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    constexpr int kRows = 6;
    // One gap is left at each edge and between rows: 560 + 2 * 20 = 600 wide and 6 * (110 + 20) +
    // 20 = 800 high.
    const glm::vec2 cardSize{kButtonSize.x + 2 * kButtonGap,
                             kRows * (kButtonSize.y + kButtonGap) + kButtonGap};
    engine::SceneObject& card =
        ui_parts::Place(root, "Card", {(1080.0f - cardSize.x) / 2.0f, 500.0f}, cardSize).Owner();
    card.AddComponent<engine::ui::Image>().SetColor(kCardColour);
    int row = kRows;
    // Fills the card from the top down, so the order of the calls is the order on the screen. The
    // counter drops before use: the first button gets row 5, at 20 + 5 * 130 = 670, and the sixth
    // gets row 0, at 20. A seventh call would land at -110, below the card, so kRows must grow
    // with the number of buttons.
    auto next = [&](const std::string& name, std::string text,
                    const std::string& captionName = "Caption") {
        --row;
        return AddButton(card, name, {kButtonGap, kButtonGap + row * (kButtonSize.y + kButtonGap)},
                         kButtonSize, std::move(text), captionName);
    };
    auto& panel = root.AddComponent<DevPanel>();
    panel.SetCanvasGroup(&group);
    panel.closeButton = next("Close", "CLOSE").button;
    panel.previousLevelButton = next("PreviousLevel", "PREVIOUS LEVEL").button;
    panel.nextLevelButton = next("NextLevel", "NEXT LEVEL").button;
    panel.addMoneyButton = next("AddMoney", "+500 MONEY").button;
    panel.resetButton = next("Reset", "RESET DATA").button;
    // The level's name is the quality button's own caption.
    const ButtonParts quality = next("Quality", "", "QualityText");
    panel.qualityButton = quality.button;
    panel.qualityText = quality.caption;
}

void BuildCheatsScreen(engine::Resources&, engine::SceneObject& root) {
    ui_parts::Stretch(root.ReplaceTransform<RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    const ButtonParts button =
        AddButton(root, "DevPanelButton", {20.0f, 20.0f}, {160.0f, 90.0f}, "DEV");
    root.AddComponent<CheatsScreen>().SetCanvasGroup(&group);
    button.button->Owner().AddComponent<DevPanelOpener>().button = button.button;
}

}  // namespace content
