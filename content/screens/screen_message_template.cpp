#include <string>
#include <vector>

#include "content/screens/panel_sprites.h"
#include "content/screens/screen_templates.h"
#include "content/screens/ui_parts.h"
#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gui/messages/connecting_icon.h"
#include "gui/messages/connection_element.h"
#include "gui/messages/message_element.h"
#include "gui/messages/screen_message.h"

namespace content {

namespace {

using namespace ui_parts;
using engine::anim::AnimationClip;
using engine::anim::ParameterType;
using Vessmark::Gui::ConnectingIcon;
using Vessmark::Gui::ConnectionElement;
using Vessmark::Gui::MessageElement;
using Vessmark::Gui::ScreenMessage;

constexpr float kReferenceWidth = 1080.0f;
constexpr glm::vec2 kLineSize{900, 96};
// The text colour of an alert line (a message line is white, a warning yellow).
constexpr engine::Color kAlertColour{0.62f, 0.88f, 1.0f, 1.0f};

// A clip that fades the line's group from `from` to `to` over `length` seconds.
AnimationClip Fade(std::string name, float length, float from, float to) {
    AnimationClip clip{std::move(name), length, false, {}};
    clip.pose = [length, from, to](engine::SceneObject& line, float seconds) {
        if (auto* group = line.GetComponent<engine::ui::CanvasGroup>()) {
            group->SetAlpha(from + (to - from) * (length > 0.0f ? seconds / length : 1.0f));
        }
    };
    return clip;
}

// A hide clip: it fades the line out and, at its end, destroys it.
AnimationClip FadeAndRemove(std::string name, float length) {
    AnimationClip clip = Fade(std::move(name), length, 1.0f, 0.0f);
    clip.events = {{length, [](engine::SceneObject& line) { line.OwningRuntime().Destroy(line); }}};
    return clip;
}

// "show" fades the line in over 0.25 s; "hide" fades it out over 0.4 s and "quick_hide" over
// 0.15 s, both removing the line at their end.
engine::anim::AnimatorController LineAnimations() {
    engine::anim::AnimatorController controller;
    controller.states = {{"Visible", AnimationClip{"Visible", 0.0f, false, {}}},
                         {"Show", Fade("Show", 0.25f, 0.0f, 1.0f)},
                         {"Hide", FadeAndRemove("Hide", 0.4f)},
                         {"QuickHide", FadeAndRemove("QuickHide", 0.15f)}};
    controller.parameters = {{"show", ParameterType::Trigger},
                             {"hide", ParameterType::Trigger},
                             {"quick_hide", ParameterType::Trigger}};
    controller.transitions = {{"", "Show", "show"},
                              {"Show", "Visible", ""},
                              {"", "Hide", "hide"},
                              {"", "QuickHide", "quick_hide"}};
    return controller;
}

void BuildLine(engine::SceneObject& line, const std::string& sprite) {
    auto& rect = line.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetSizeDelta(kLineSize);
    line.AddComponent<engine::ui::CanvasGroup>().SetBlocksRaycasts(false);
    auto& face = DecorImage(line);
    face.SetSprite(sprite);
    face.SetType(engine::ui::ImageType::Sliced);
    face.SetColor({0.05f, 0.07f, 0.12f, 0.82f});
    auto& text = LabelOn(Fill(line, "Text").Owner(), "", 44);
    text.SetColor(kAlertColour);
    auto& animator = line.AddComponent<engine::anim::Animator>();
    animator.SetController(LineAnimations());
    auto& element = line.AddComponent<MessageElement>();
    element._messageText = &text;
    element._animator = &animator;
}

// A piece of the radio icon: a rounded bar with its own group for its alpha.
engine::ui::CanvasGroup& IconPart(engine::SceneObject& icon, const std::string& name,
                                  glm::vec2 lowerLeft, glm::vec2 size, const std::string& sprite) {
    auto& rect = Place(icon, name, lowerLeft, size);
    auto& image = DecorImage(rect.Owner());
    image.SetSprite(sprite);
    image.SetType(engine::ui::ImageType::Sliced);
    image.SetColor({0.55f, 0.95f, 0.55f, 1.0f});
    return rect.Owner().AddComponent<engine::ui::CanvasGroup>();
}

// The indicator, below the top panel: a radio dot whose three waves (bars of rising height) light
// one after the other. The dot waits 0.5 s and fades in over 0.5 s; each wave then fades in over
// 0.2 s, stays 0.3 s and fades out over 0.2 s, once every 1.2 s, wave i starting 0.2 s after wave i
// - 1.
ConnectionElement& BuildConnection(engine::SceneObject& root, const std::string& sprite) {
    auto& rect = Place(root, "Connection", {(kReferenceWidth - 640.0f) / 2.0f, 1600}, {640, 110});
    engine::SceneObject& connection = rect.Owner();
    auto& face = DecorImage(connection);
    face.SetSprite(sprite);
    face.SetType(engine::ui::ImageType::Sliced);
    face.SetColor({0.05f, 0.07f, 0.12f, 0.82f});
    auto& iconRect = Place(connection, "Icon", {24, 15}, {110, 80});
    auto& icon = iconRect.Owner().AddComponent<ConnectingIcon>();
    icon._radioIcon = &IconPart(iconRect.Owner(), "Radio", {0, 0}, {22, 22}, sprite);
    for (int i = 0; i < 3; ++i) {
        const float height = 36.0f + 22.0f * static_cast<float>(i);
        icon._waveIcons.emplace_back(&IconPart(iconRect.Owner(), "Wave" + std::to_string(i + 1),
                                               {32.0f + 26.0f * static_cast<float>(i), 0.0f},
                                               {18.0f, height}, sprite));
    }
    icon._radioDelay = 0.5f;
    icon._radioFadeInTime = 0.5f;
    icon._waveFadeTime = 0.2f;
    icon._waveStayTime = 0.3f;
    icon._waveFullPeriod = 1.2f;
    icon._waveDelays = {0.0f, 0.2f, 0.4f};
    iconRect.Owner().SetActive(false);
    auto& element = connection.AddComponent<ConnectionElement>();
    element._label = &Label(connection, "Label", {150, 0}, {470, 110}, "", 44);
    element._connectingIcon = &icon;
    connection.SetActive(false);
    return element;
}

}  // namespace

void BuildScreenMessage(engine::Resources& resources, engine::SceneObject& root) {
    const std::string sprite =
        RegisterPanelSprite(resources, "Sprites/Panel", {1.0f, 1.0f, 1.0f, 1.0f});
    Stretch(root.ReplaceTransform<engine::ui::RectTransform>());
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    auto& panel = root.AddComponent<ScreenMessage>();
    panel.SetCanvasGroup(&group);

    // The list spans the screen's width and grows upwards from its lower edge, so a new line at
    // the bottom pushes the older ones up; the slide then brings the whole list up from one line
    // lower.
    auto& messages = Place(root, "Messages", panel._defaultMessagesPosition, {kReferenceWidth, 0});
    auto& layout = messages.Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
    const float margin = (kReferenceWidth - kLineSize.x) / 2.0f;
    layout.SetPadding({margin, margin, 0.0f, 0.0f});
    layout.SetSpacing(12);
    layout.SetChildControlSize(true, false);
    layout.SetFitToContent(false, true);
    panel._layoutRoot = &messages;

    engine::SceneObject& line = root.CreateChild("MessageLine");
    BuildLine(line, sprite);
    line.SetActive(false);
    panel._messageElemPrefab = &line;
    panel._connectionElement = &BuildConnection(root, sprite);
}

}  // namespace content
