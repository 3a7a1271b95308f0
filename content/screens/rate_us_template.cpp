/*
 * Builds the dialog that asks for a rating: a sliced panel with a title, a row of stars and two
 * buttons, tied together by a RateUsScreen on the root. The parts are placed by their lower-left
 * corners first; then the three that pop in get a central pivot, and last their transforms go to
 * the tweener. The screen component is given plain pointers to the group, the buttons and the
 * tweener, which belong to objects of the same tree.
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
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/screens/rate_us_screen.h"
#include "gui/popup/gui_popup_tweener.h"

namespace content {

namespace {

using namespace ui_parts;

// The store page of an application is this address followed by its identifier.
constexpr const char* kStoreAddress = "https://store.example.com/apps/details?id=";

// The face and the Button sit on one object, the caption on a child that fills it. `sprite` must
// be the path of a registered sprite.
engine::ui::Button& AddButton(engine::SceneObject& panel, const std::string& name,
                              glm::vec2 lowerLeft, const std::string& caption, engine::Color colour,
                              const std::string& sprite) {
    auto& rect = Place(panel, name, lowerLeft, {340, 150});
    auto& face = rect.Owner().AddComponent<engine::ui::Image>();
    face.SetSprite(sprite);
    face.SetType(engine::ui::ImageType::Sliced);
    face.SetColor(colour);
    LabelOn(Fill(rect.Owner(), "Text").Owner(), caption, 60);
    return rect.Owner().AddComponent<engine::ui::Button>();
}

// Moves the pivot of a rectangle placed by its corner to its centre without moving it, so that
// it scales around its middle.
void PivotAtCentre(engine::ui::RectTransform& rect) {
    // The anchored position says where the pivot lies, so a new pivot alone would shift the
    // rectangle by half its size. The panel at (100, 700) with size (880, 560) ends at (540, 980).
    // SizeDelta is the full size here because Place puts both anchors on one point.
    const glm::vec2 lowerLeft = rect.AnchoredPosition();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(lowerLeft + rect.SizeDelta() * 0.5f);
}

}  // namespace

void BuildRateUsScreen(engine::Resources& resources, engine::SceneObject& root) {
    // White, so that the panel and both buttons can share the sprite and each take a colour of its
    // own.
    const std::string sprite =
        RegisterPanelSprite(resources, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 1.0f});
    Stretch(root.ReplaceTransform<engine::ui::RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    RateUsScreen& dialog = root.AddComponent<RateUsScreen>();
    dialog.SetCanvasGroup(&group);
    dialog.storeAddress = kStoreAddress;

    auto& panel = Place(root, "Panel", {100, 700}, {880, 560});
    auto& face = panel.Owner().AddComponent<engine::ui::Image>();
    face.SetSprite(sprite);
    face.SetType(engine::ui::ImageType::Sliced);
    face.SetColor({0.12f, 0.15f, 0.22f, 0.97f});
    Label(panel.Owner(), "Title", {40, 330}, {800, 180}, "ENJOYING THE GAME?", 70);
    Label(panel.Owner(), "Stars", {40, 230}, {800, 100}, "* * * * *", 80)
        .SetColor({1.0f, 0.84f, 0.25f, 1.0f});
    // The buttons keep equal margins in the 880-wide panel: this one starts at 60, the other ends
    // at 480 + 340 = 820.
    dialog.backButton =
        &AddButton(panel.Owner(), "Back", {60, 50}, "LATER", {0.40f, 0.42f, 0.50f, 1.0f}, sprite);
    dialog.rateUsButton =
        &AddButton(panel.Owner(), "Rate", {480, 50}, "RATE", {0.95f, 0.66f, 0.18f, 1.0f}, sprite);

    // The dialog opens by popping the panel in, then each button, each around its middle.
    for (engine::ui::RectTransform* element :
         {&panel, engine::ui::AsRect(&dialog.backButton->GetTransform()),
          engine::ui::AsRect(&dialog.rateUsButton->GetTransform())}) {
        PivotAtCentre(*element);
    }
    auto& popup = root.AddComponent<Vessmark::Gui::GuiPopupTweener>();
    popup.elements = {&panel, &dialog.backButton->GetTransform(),
                      &dialog.rateUsButton->GetTransform()};
    dialog.SetPopupTweener(&popup);
    dialog.SetAnimationType(RateUsScreen::AnimationType::PopupTweener);
}

}  // namespace content
