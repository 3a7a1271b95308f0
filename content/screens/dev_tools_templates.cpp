#include "content/screens/dev_tools_templates.h"

#include <string>

#include "content/screens/dev_panel_opener.h"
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

RectTransform& Place(engine::SceneObject& parent, const std::string& name, glm::vec2 lowerLeft,
                     glm::vec2 size) {
    auto& rect = parent.CreateChild(name).ReplaceTransform<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(lowerLeft);
    return rect;
}

void StretchRoot(engine::SceneObject& root) {
    auto& rect = root.ReplaceTransform<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

engine::ui::Text& Caption(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                          std::string text) {
    auto& label = Place(parent, name, {0.0f, 0.0f}, size).Owner().AddComponent<engine::ui::Text>();
    label.SetRaycastTarget(false);
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label.SetFontSize(44);
    label.SetText(std::move(text));
    return label;
}

struct ButtonParts {
    engine::ui::Button* button;
    engine::ui::Text* caption;
};

ButtonParts AddButton(engine::SceneObject& parent, const std::string& name, glm::vec2 lowerLeft,
                      glm::vec2 size, std::string text,
                      const std::string& captionName = "Caption") {
    engine::SceneObject& object = Place(parent, name, lowerLeft, size).Owner();
    object.AddComponent<engine::ui::Image>().SetColor(kButtonColour);
    engine::ui::Text& caption = Caption(object, captionName, size, std::move(text));
    return {&object.AddComponent<engine::ui::Button>(), &caption};
}

}  // namespace

void BuildDevPanel(engine::Resources&, engine::SceneObject& root) {
    StretchRoot(root);
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    constexpr int kRows = 6;
    const glm::vec2 cardSize{kButtonSize.x + 2 * kButtonGap,
                             kRows * (kButtonSize.y + kButtonGap) + kButtonGap};
    engine::SceneObject& card =
        Place(root, "Card", {(1080.0f - cardSize.x) / 2.0f, 500.0f}, cardSize).Owner();
    card.AddComponent<engine::ui::Image>().SetColor(kCardColour);
    int row = kRows;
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
    StretchRoot(root);
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    const ButtonParts button =
        AddButton(root, "DevPanelButton", {20.0f, 20.0f}, {160.0f, 90.0f}, "DEV");
    root.AddComponent<CheatsScreen>().SetCanvasGroup(&group);
    button.button->Owner().AddComponent<DevPanelOpener>().button = button.button;
}

}  // namespace content
