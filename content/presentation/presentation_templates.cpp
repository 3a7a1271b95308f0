/*
 * Builds the battle's effects, the floating hit text and the unit's health bar out of components
 * in code. The effects come from one table that drives both steps: RegisterPresentationTemplates
 * ties each path to a factory, and PreloadPresentation loads the same paths into the pool, so
 * registration has to come first. The health bar is no template; AddHealthBar attaches it directly
 * to a unit.
 */
#include "content/presentation/presentation_templates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/presentation/billboards.h"
#include "gameplay/presentation/c_floating_text.h"
#include "gameplay/presentation/c_health_bar_view.h"

namespace content {

namespace {

// World units a canvas unit of the world-space canvases.
constexpr float kCanvasScale = 0.01f;

// One row describes one burst: the path it is loaded by, the name of its template, the particle
// settings, and how many instances the pool is given up front.
struct EffectLook {
    const char* path;
    const char* name;
    float duration;
    int burst;
    float lifetime;
    float speed;
    float size;
    engine::Color color;
    float gravity;
    int preload;
};

const EffectLook kEffects[] = {
    {"Fx/Hit", "FX_Hit", 0.35f, 14, 0.45f, 4.0f, 0.3f, {1.0f, 0.85f, 0.2f, 1.0f}, 6.0f, 8},
    {"Fx/HitLaserSword",
     "FX_HitLaserSword",
     0.4f,
     20,
     0.4f,
     5.0f,
     0.22f,
     {0.3f, 0.95f, 1.0f, 1.0f},
     4.0f,
     4},
    {"Fx/ExplosionFlareGun",
     "FX_ExplosionFlareGun",
     0.5f,
     30,
     0.5f,
     6.0f,
     0.35f,
     {1.0f, 0.45f, 0.1f, 1.0f},
     3.0f,
     4},
    {"Fx/GetWeapon",
     "FX_GetWeapon",
     0.5f,
     16,
     0.6f,
     2.5f,
     0.2f,
     {1.0f, 1.0f, 0.75f, 1.0f},
     -1.0f,
     8},
    {"Fx/UiWeaponUpgrade",
     "FX_UiWeaponUpgrade",
     0.5f,
     16,
     0.5f,
     300.0f,
     24.0f,
     {1.0f, 0.9f, 0.3f, 1.0f},
     0.0f,
     2},
};

// Emits the whole burst at time 0. The particle limit is twice the burst, so the 14 particles of
// "Fx/Hit" run under a limit of 28 and a second burst fits while the first is still alive.
engine::fx::ParticleSystem& AddBurst(engine::SceneObject& object, const EffectLook& look) {
    auto& system = object.AddComponent<engine::fx::ParticleSystem>();
    system.main.duration = look.duration;
    system.main.startLifetime = look.lifetime;
    system.main.startSpeed = look.speed;
    system.main.startSize = look.size;
    system.main.startColor = look.color;
    system.main.gravity = look.gravity;
    system.main.maxParticles = look.burst * 2;
    system.bursts = {{0.0f, look.burst}};
    return system;
}

std::unique_ptr<engine::Template> BuildEffect(const EffectLook& look) {
    auto effect = std::make_unique<engine::Template>(look.name);
    AddBurst(effect->Root(), look);
    // The choice goes by the template's name, not its path, so renaming that row in the table
    // would silently drop the smoke.
    if (std::string(look.name) == "FX_ExplosionFlareGun") {
        // Slow grey smoke after the flash.
        EffectLook smoke = look;
        // The smoke starts as a copy of the flash, so whatever is not overwritten here, such as
        // the duration of 0.5, follows the table row. Its particle limit comes from the new burst:
        // 20.
        smoke.burst = 10;
        smoke.lifetime = 0.8f;
        smoke.speed = 1.5f;
        smoke.size = 0.5f;
        smoke.color = {0.35f, 0.35f, 0.35f, 0.8f};
        smoke.gravity = -0.5f;
        AddBurst(effect->Root().CreateChild("Smoke"), smoke);
    }
    return effect;
}

// Swaps the object's plain transform for a rect. Callers set position, scale and anchors
// afterwards, on the new transform.
engine::ui::RectTransform& AddRect(engine::SceneObject& object, glm::vec2 size) {
    auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

// Anchors at the parent's corners with a size delta of zero make the image cover its parent
// exactly, whatever size that has. It takes no raycasts, so it cannot swallow a tap.
engine::ui::Image& AddImage(engine::SceneObject& parent, const char* name, engine::Color color) {
    engine::SceneObject& object = parent.CreateChild(name);
    auto& rect = AddRect(object, {0.0f, 0.0f});
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The size is in canvas units: 240 by 90 at a scale of 0.01 comes to 2.4 by 0.9 world units,
// provided the parents are unscaled.
engine::ui::Canvas& AddWorldCanvas(engine::SceneObject& object, glm::vec2 size) {
    AddRect(object, size).SetLocalScale(glm::vec3(kCanvasScale));
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    return canvas;
}

std::unique_ptr<engine::Template> BuildFloatingText() {
    auto text = std::make_unique<engine::Template>("FloatingText");
    // The root keeps a scale of 1, which the hit punch swings around; the canvas under it is
    // scaled down to world units.
    engine::SceneObject& root = text->Root();
    engine::SceneObject& canvasObject = root.CreateChild("Canvas");
    AddWorldCanvas(canvasObject, {240.0f, 90.0f});
    auto& group = canvasObject.AddComponent<engine::ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    engine::SceneObject& label = canvasObject.CreateChild("Text");
    auto& labelRect = AddRect(label, {0.0f, 0.0f});
    labelRect.SetAnchorMin({0.0f, 0.0f});
    labelRect.SetAnchorMax({1.0f, 1.0f});
    auto& txt = label.AddComponent<engine::ui::Text>();
    txt.SetFontSize(64);
    txt.SetColor({1.0f, 0.9f, 0.2f, 1.0f});
    txt.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    txt.SetRaycastTarget(false);
    // The component sits on the root but works on parts below it, so it is linked to the label and
    // the canvas group after both exist.
    auto& floating = root.AddComponent<CFloatingText>();
    floating.txt = &txt;
    floating.canvasGroup = &group;
    root.AddComponent<LookAtCameraHitMoney>();
    return text;
}

}  // namespace

void RegisterPresentationTemplates(engine::Resources& resources) {
    for (const EffectLook& look : kEffects) {
        // Capturing the row by reference is sound because kEffects has static storage and outlives
        // every factory.
        resources.RegisterFactory(look.path, [&look] { return BuildEffect(look); });
    }
    resources.RegisterFactory("Gui/FloatingText", [] { return BuildFloatingText(); });
}

void PreloadPresentation(engine::SpawnPool& effects, engine::Resources& resources) {
    for (const EffectLook& look : kEffects) {
        // A path that does not load as a template is skipped without an error, and the pool then
        // lacks that effect.
        if (const auto* effect = resources.Load<engine::Template>(look.path)) {
            effects.AddTemplate(effect->Root(), look.preload);
        }
    }
    // Hit texts are never handed back, so each hit makes its own; none are made up front.
    if (const auto* text = resources.Load<engine::Template>("Gui/FloatingText")) {
        effects.AddTemplate(text->Root());
    }
}

// Hangs the bar 2.6 above the unit's root, as a canvas of 1.2 by 0.18 world units when the unit is
// unscaled. Each call adds another "HealthBar" child, so call it once per unit.
void AddHealthBar(engine::SceneObject& unitRoot) {
    engine::SceneObject& object = unitRoot.CreateChild("HealthBar");
    engine::ui::Canvas& canvas = AddWorldCanvas(object, {120.0f, 18.0f});
    canvas.SetSortingOrder(1);
    object.GetTransform().SetLocalPosition({0.0f, 2.6f, 0.0f});
    auto& group = object.AddComponent<engine::ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    object.AddComponent<LookAtCamera>();
    AddImage(object, "Background", {0.1f, 0.1f, 0.1f, 0.8f});
    // Created after the background, so it comes later among the siblings and is drawn over it.
    engine::ui::Image& bar = AddImage(object, "Bar", engine::Color::White());
    // A filled image shows only a part of itself, cut along the horizontal, so the bar can shrink
    // without its rect being resized.
    bar.SetType(engine::ui::ImageType::Filled);
    bar.SetFillMethod(engine::ui::FillMethod::Horizontal);
    auto& view = object.AddComponent<CHealthBarView>();
    view.bar = &bar;
    // The cast holds because AddWorldCanvas has already replaced this object's transform with a
    // RectTransform.
    view.RectTransform = static_cast<engine::ui::RectTransform*>(&object.GetTransform());
    view.CanvasGroup = &group;
}

}  // namespace content
