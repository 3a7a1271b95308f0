/*
 * Builds the game-end screen: a full-screen background, sparks, a title, a reward row and a
 * continue button, each stored in a field of GameEndScreen. Title and button are created without
 * text or sprite, because these depend on the result. The win and loss versions are handed to the
 * screen as two sets of data at the end.
 */
#include <string>

#include "content/screens/coin_sprite.h"
#include "content/screens/panel_sprites.h"
#include "content/screens/screen_templates.h"
#include "content/screens/ui_parts.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/screens/game_end_screen.h"
#include "gameplay/widgets/special_button.h"

namespace content {

namespace {

using namespace ui_parts;

constexpr float kWidth = 1080.0f;
constexpr glm::vec2 kTitleSize{820.0f, 220.0f};
constexpr glm::vec2 kButtonSize{560.0f, 190.0f};
// The three blocks stack without touching: the button spans 560 to 750, the reward 930 to 1080 and
// the title 1180 to 1400.
constexpr float kTitleBottom = 1180.0f;
constexpr float kRewardBottom = 930.0f;
constexpr float kButtonBottom = 560.0f;

// The values are matched by position: background colour, title sprite and text, button sprite and
// text. A change in the order of EndScreenData's fields must be repeated here and in LossLook.
EndScreenData WinLook(engine::Resources& resources) {
    return {engine::Color{0.05f, 0.16f, 0.10f, 0.78f},
            RegisterPanelSprite(resources, "Sprites/EndTitleWin", {0.98f, 0.74f, 0.20f, 1.0f}),
            "VICTORY!",
            RegisterPanelSprite(resources, "Sprites/EndButtonWin", {0.30f, 0.78f, 0.32f, 1.0f}),
            "CONTINUE"};
}

EndScreenData LossLook(engine::Resources& resources) {
    return {engine::Color{0.18f, 0.05f, 0.06f, 0.78f},
            RegisterPanelSprite(resources, "Sprites/EndTitleLoss", {0.62f, 0.62f, 0.68f, 1.0f}),
            "DEFEAT",
            RegisterPanelSprite(resources, "Sprites/EndButtonLoss", {0.90f, 0.42f, 0.18f, 1.0f}),
            "TRY AGAIN"};
}

// Slicing keeps a sprite's corners in shape when it is stretched, so panels of different sizes,
// such as the title and the button, can use it.
engine::ui::Image& SlicedImage(engine::SceneObject& object) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetType(engine::ui::ImageType::Sliced);
    return image;
}

// A ring of gold sparks around the title.
engine::SceneObject& AddCelebration(engine::SceneObject& root) {
    // Covers the root, so the spark positions count from the screen's lower-left corner.
    engine::SceneObject& fx = Fill(root, "Fx").Owner();
    constexpr glm::vec2 kSparks[] = {{150, 1470}, {330, 1560}, {540, 1600}, {750, 1560},
                                     {930, 1470}, {110, 1250}, {970, 1250}};
    int index = 0;
    for (const glm::vec2 at : kSparks) {
        // Sparks alternate between 56 and 40 units. The listed points are centres, and half the
        // size is taken off to get the corner: the first, at (150, 1470), is placed at (122,
        // 1442).
        const float size = index % 2 == 0 ? 56.0f : 40.0f;
        auto& spark = Place(fx, "Spark " + std::to_string(index++), at - size / 2, {size, size});
        DecorImage(spark.Owner()).SetColor({1.0f, 0.86f, 0.30f, 0.95f});
    }
    return fx;
}

}  // namespace

void BuildGameEndScreen(engine::Resources& resources, engine::SceneObject& root) {
    Stretch(root.ReplaceTransform<engine::ui::RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    GameEndScreen& screen = root.AddComponent<GameEndScreen>();
    screen.SetCanvasGroup(&group);

    // Full screen and a ray-cast target: taps do not reach the round's screen below.
    screen._backgroundImage = &Fill(root, "Background").Owner().AddComponent<engine::ui::Image>();
    // Made right after the background, so the sparks are drawn over it and under the title.
    screen._fx = &AddCelebration(root);

    auto& title = Place(root, "Title", {(kWidth - kTitleSize.x) / 2, kTitleBottom}, kTitleSize);
    screen._titleBackground = &SlicedImage(title.Owner());
    screen._titleBackground->SetRaycastTarget(false);
    screen._titleText = &Label(title.Owner(), "Text", {0, 0}, kTitleSize, "", 110);

    auto& reward = Place(root, "Reward", {(kWidth - 420.0f) / 2, kRewardBottom}, {420, 150});
    // The coin is centred in the row's height, 25 + 100 + 25 = 150. It ends at 120, and the amount
    // runs from 130 to the row's right edge at 420.
    auto& coin = DecorImage(Place(reward.Owner(), "Coin", {20, 25}, {100, 100}).Owner());
    coin.SetSprite(CoinSprite(resources));
    screen._rewardText = &Label(reward.Owner(), "Amount", {130, 0}, {290, 150}, "+0", 100);
    screen._rewardTransform = &reward.Owner();

    auto& button =
        Place(root, "Continue", {(kWidth - kButtonSize.x) / 2, kButtonBottom}, kButtonSize);
    screen._continueButtonImage = &SlicedImage(button.Owner());
    screen._continueButton = &button.Owner().AddComponent<SpecialButton>();
    screen._continueButtonText = &Label(button.Owner(), "Text", {0, 0}, kButtonSize, "", 76);

    screen._winScreenData = WinLook(resources);
    screen._looseScreenData = LossLook(resources);
}

}  // namespace content
