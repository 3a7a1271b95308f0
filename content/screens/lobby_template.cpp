/*
 * Builds the lobby: a background, a centred row of five level markers and a play button. Each
 * marker stacks three state images and a number, gathered in a LevelToggle, and LobbyScreen
 * receives the toggles from left to right. The markers and the play button share one panel sprite
 * and differ by tint.
 */
#include <string>

#include "content/screens/panel_sprites.h"
#include "content/screens/screen_templates.h"
#include "content/screens/ui_parts.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/screens/lobby_screen.h"
#include "gameplay/widgets/special_button.h"

namespace content {

namespace {

using namespace ui_parts;

constexpr int kMarkers = 5;
constexpr float kMarkerSize = 150.0f;
constexpr float kMarkerGap = 40.0f;

// Markers advance by 150 + 40 = 190 units, so index 2 starts at 380.
LevelToggle& AddMarker(engine::SceneObject& row, int index, const std::string& sprite) {
    const float left = static_cast<float>(index) * (kMarkerSize + kMarkerGap);
    auto& marker =
        Place(row, "Level " + std::to_string(index), {left, 0}, {kMarkerSize, kMarkerSize});
    LevelToggle& toggle = marker.Owner().AddComponent<LevelToggle>();
    // The order here becomes the order in `states`: 0 passed, 1 current, 2 ahead. Code that picks
    // a state by index depends on it. The images cover each other at full marker size, and nothing
    // here picks the one to show.
    const struct {
        const char* name;
        engine::Color colour;
    } kStates[] = {{"Passed", {0.36f, 0.80f, 0.36f, 1.0f}},
                   {"Current", {0.98f, 0.74f, 0.20f, 1.0f}},
                   {"Ahead", {0.40f, 0.42f, 0.50f, 1.0f}}};
    for (const auto& state : kStates) {
        auto& image = DecorImage(Fill(marker.Owner(), state.name).Owner());
        image.SetSprite(sprite);
        image.SetType(engine::ui::ImageType::Sliced);
        image.SetColor(state.colour);
        toggle.states.push_back(&image.Owner());
    }
    // Added after the state images, so the number is drawn above them; it reads "1" on each marker
    // until it is set.
    toggle.levelNum.push_back(&LabelOn(Fill(marker.Owner(), "Number").Owner(), "1", 64));
    return toggle;
}

}  // namespace

void BuildLobbyScreen(engine::Resources& resources, engine::SceneObject& root) {
    // Registered in white, so that each image's own colour comes out unchanged when it tints the
    // sprite.
    const std::string panel =
        RegisterPanelSprite(resources, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 1.0f});
    Stretch(root.ReplaceTransform<engine::ui::RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    LobbyScreen& lobby = root.AddComponent<LobbyScreen>();
    lobby.SetCanvasGroup(&group);

    Fill(root, "Background")
        .Owner()
        .AddComponent<engine::ui::Image>()
        .SetColor({0.08f, 0.12f, 0.20f, 0.85f});
    // 5 * 150 + 4 * 40 = 910, which leaves 85 units on either side of the row.
    const float rowWidth = kMarkers * kMarkerSize + (kMarkers - 1) * kMarkerGap;
    auto& row = Place(root, "Levels", {(1080.0f - rowWidth) / 2, 1100}, {rowWidth, kMarkerSize});
    for (int i = 0; i < kMarkers; ++i) {
        lobby.levelToggles.push_back(&AddMarker(row.Owner(), i, panel));
    }

    auto& play = Place(root, "Play", {260, 600}, {560, 200});
    auto& face = play.Owner().AddComponent<engine::ui::Image>();
    face.SetSprite(panel);
    face.SetType(engine::ui::ImageType::Sliced);
    face.SetColor({0.30f, 0.78f, 0.32f, 1.0f});
    LabelOn(Fill(play.Owner(), "Text").Owner(), "PLAY", 90);
    lobby.playBtn = &play.Owner().AddComponent<SpecialButton>();
}

}  // namespace content
