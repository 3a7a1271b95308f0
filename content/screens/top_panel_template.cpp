/*
 * Builds the panel along the top of the game: a bar with the level and the money, a progress bar
 * and a restart button below it, and a settings button with its popup. Visible parts hang under
 * the safe-area child, while the TopPanel and its canvas group sit on the root. As each part is
 * made, its address is stored in TopPanel or SettingsMenu, so those components reach the parts by
 * pointer and not by name. One white sprite serves the sliced faces, each tinted with its own
 * colour.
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
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/screens/settings_menu.h"
#include "gameplay/screens/top_panel.h"
#include "gameplay/widgets/special_button.h"

namespace content {

namespace {

using namespace ui_parts;

constexpr float kBarHeight = 170.0f;
constexpr engine::Color kBarColour{0.06f, 0.08f, 0.12f, 0.72f};
constexpr engine::Color kButtonColour{0.22f, 0.30f, 0.42f, 1.0f};
constexpr engine::Color kOnColour{0.36f, 0.80f, 0.36f, 1.0f};

// Unlike DecorImage, this leaves the raycast setting alone, so a face that is just for show has to
// turn it off itself, as Money and Progress do.
engine::ui::Image& Sliced(engine::SceneObject& object, const std::string& sprite) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    image.SetType(engine::ui::ImageType::Sliced);
    return image;
}

// A toggle row: its face, a caption, and the mark drawn while it is on.
engine::ui::Toggle& AddToggle(engine::SceneObject& popup, const std::string& name, float fromTop,
                              const std::string& caption, const std::string& sprite) {
    // The row is 440 wide in a popup of 500, which leaves 30 on either side.
    auto& rect = PlaceFromTop(popup, name, {30, fromTop}, {440, 110});
    Sliced(rect.Owner(), sprite).SetColor(kButtonColour);
    Label(rect.Owner(), "Caption", {20, 0}, {300, 110}, caption, 48)
        .SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    // Centred in the row's height: 20 + 70 + 20 = 110. The mark inside keeps a frame of 12 on each
    // side, as 12 + 66 + 12 = 90 and 12 + 46 + 12 = 70.
    auto& box = Place(rect.Owner(), "Box", {330, 20}, {90, 70});
    DecorImage(box.Owner()).SetColor({0.10f, 0.12f, 0.16f, 1.0f});
    auto& mark = Place(box.Owner(), "On", {12, 12}, {66, 46});
    auto& markImage = DecorImage(mark.Owner());
    markImage.SetColor(kOnColour);
    auto& toggle = rect.Owner().AddComponent<engine::ui::Toggle>();
    // The toggle shows its state through the mark alone; the box around it stays visible when it
    // is off.
    toggle.SetGraphic(&markImage);
    return toggle;
}

// The popup is a child of the small button area, so its corner is negative: its right edge lies at
// -380 + 500 = 120, the area's width, and its top at -430 + 420 = -10, ten units below the area.
SettingsMenu& AddSettings(engine::SceneObject& root, const std::string& sprite) {
    auto& area = PlaceFromTop(root, "Settings", {940, 25}, {120, 120});
    SettingsMenu& menu = area.Owner().AddComponent<SettingsMenu>();

    auto& button = Fill(area.Owner(), "Button");
    Sliced(button.Owner(), sprite).SetColor(kButtonColour);
    LabelOn(button.Owner(), "II", 56);
    menu.settingsButton = &button.Owner().AddComponent<engine::ui::Button>();

    // Below the area, right-aligned with it.
    auto& popup = Place(area.Owner(), "Popup", {-380, -430}, {500, 420});
    Sliced(popup.Owner(), sprite).SetColor({0.10f, 0.13f, 0.19f, 0.95f});
    menu.settingsMenu = &popup.Owner();
    // The three rows step by 130, a height of 110 and a gap of 20. With 25 above and below they
    // fill the popup: 25 + 3 * 110 + 2 * 20 + 25 = 420. Another row needs a taller popup and a
    // lower corner for it.
    menu.soundToggle = &AddToggle(popup.Owner(), "Sound", 25, "SOUND", sprite);
    menu.vibroToggle = &AddToggle(popup.Owner(), "Vibration", 155, "VIBRATION", sprite);
    auto& rate = PlaceFromTop(popup.Owner(), "RateUs", {30, 285}, {440, 110});
    Sliced(rate.Owner(), sprite).SetColor({0.95f, 0.66f, 0.18f, 1.0f});
    LabelOn(rate.Owner(), "RATE US", 48);
    menu.rateUsButton = &rate.Owner().AddComponent<engine::ui::Button>();
    // Closed in the template. The menu already holds its address, so it can be found while
    // inactive.
    popup.Owner().SetActive(false);
    return menu;
}

}  // namespace

void BuildTopPanel(engine::Resources& resources, engine::SceneObject& root) {
    const std::string panel =
        RegisterPanelSprite(resources, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 1.0f});
    Stretch(root.ReplaceTransform<engine::ui::RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    TopPanel& top = root.AddComponent<TopPanel>();
    top.SetCanvasGroup(&group);

    // This child stretches, so PlaceFromTop measures its parts from the reference height of 1920:
    // the bar's lower edge lands at 1920 - 0 - 170 = 1750.
    engine::SceneObject& content = SafeAreaContent(root);
    auto& bar = PlaceFromTop(content, "Bar", {0, 0}, {1080, kBarHeight});
    DecorImage(bar.Owner()).SetColor(kBarColour);

    auto& level = PlaceFromTop(content, "Level", {30, 25}, {360, 120});
    top._levelNumText = &LabelOn(level.Owner(), "LEVEL 1", 64);

    // Coin and amount side by side; the row is laid out again at each change of the amount.
    auto& money = PlaceFromTop(content, "Money", {470, 25}, {420, 120});
    // Shown, not touched: only the panel's buttons take taps, the rest lets swipes through.
    auto& moneyFace = Sliced(money.Owner(), panel);
    moneyFace.SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    moneyFace.SetRaycastTarget(false);
    // The layout group places the coin and the amount, so their corners of {0, 0} below are just
    // placeholders. Their sizes count: 20 + 90 + 15 + 270 + 20 = 415 fits the width of 420, and 15
    // + 90 + 15 fills the height of 120.
    auto& row = money.Owner().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.SetPadding({20, 20, 15, 15});
    row.SetSpacing(15);
    row.SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    auto& coin = DecorImage(PlaceFromTop(money.Owner(), "Coin", {0, 0}, {90, 90}).Owner());
    coin.SetSprite(CoinSprite(resources));
    auto& amount = PlaceFromTop(money.Owner(), "Amount", {0, 0}, {270, 90});
    top._moneyText = &LabelOn(amount.Owner(), "0", 64);
    top._moneyText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);

    // Centred, as (1080 - 600) / 2 = 240, and 20 units below the bar, which is 170 high.
    auto& progress = PlaceFromTop(content, "Progress", {240, 190}, {600, 70});
    top._levelProgressBar = &progress;
    auto& progressFace = Sliced(progress.Owner(), panel);
    progressFace.SetColor({0.10f, 0.12f, 0.16f, 0.9f});
    progressFace.SetRaycastTarget(false);
    auto& fill = Fill(progress.Owner(), "Fill");
    auto& fillImage = DecorImage(fill.Owner());
    fillImage.SetColor(kOnColour);
    // A filled image shows a share of its rectangle, so progress is drawn by changing the amount
    // and not the size. It starts empty.
    fillImage.SetType(engine::ui::ImageType::Filled);
    fillImage.SetFillAmount(0.0f);
    top._levelProgressFill = &fillImage;
    top._levelProgressText = &LabelOn(Fill(progress.Owner(), "Text").Owner(), "LEVEL 1", 44);

    // Ends at 30 + 170 = 200, which leaves 40 units before the progress bar.
    auto& restart = PlaceFromTop(content, "Restart", {30, 190}, {170, 90});
    Sliced(restart.Owner(), panel).SetColor(kButtonColour);
    LabelOn(restart.Owner(), "RESTART", 34);
    top._restartButton = &restart.Owner().AddComponent<SpecialButton>();

    // Added to the safe-area child and not to the root, so that the button moves with the other
    // parts.
    SettingsMenu& settings = AddSettings(content, panel);
    top._settings = engine::ui::AsRect(&settings.Owner().GetTransform());
}

}  // namespace content
