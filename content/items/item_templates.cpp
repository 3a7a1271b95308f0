/*
 * Builds the interface objects for grid items and registers one factory for each weapon type and
 * level. RegisterItemTemplates passes each weapon list to RegisterEach, which takes the level from
 * the position in the list; the factory later calls BuildItemView to assemble the object.
 * BuildItemView needs nothing from the registry, so it can also be used directly on an existing
 * root object.
 */
#include "content/items/item_templates.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/item_visual_config.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/grid/c_drag_drop.h"
#include "gameplay/grid/c_item.h"

namespace content {

namespace {

constexpr float kItemSize = 150.0f;
// The weapon silhouette's margin inside the item, in all.
constexpr float kWeaponInset = 16.0f;

// Face colours: melee items warm, range items cool, a little lighter at each level.
engine::Color FaceColour(EWeaponType type, int level) {
    // Level 1 adds nothing and level 5 adds 0.24, which takes the melee green from 0.35 to 0.59.
    // Levels are expected to start at 1.
    const float lift = 0.06f * static_cast<float>(level - 1);
    return type == EWeaponType::melee ? engine::Color{0.80f, 0.35f + lift, 0.20f, 1.0f}
                                      : engine::Color{0.20f, 0.45f + lift, 0.85f, 1.0f};
}

void RegisterEach(engine::Resources& resources, const std::vector<AssetReference>& references,
                  EWeaponType type) {
    int level = 0;
    for (const AssetReference& reference : references) {
        // Counted before the skip below, so an unset entry still uses up its level: with the
        // second of three entries unset, the third is still level 3.
        ++level;
        if (!reference.IsSet() || resources.Has(reference.path)) {
            continue;
        }
        // "Items/Melee 3" gives "Melee 3". Without a slash, rfind returns npos, adding 1 wraps it
        // to 0, and the whole path is kept.
        const std::string name = reference.path.substr(reference.path.rfind('/') + 1);
        // Captures by value, because the factory runs after the loop and its variables are gone.
        resources.RegisterFactory(reference.path, [name, type, level] {
            auto view = std::make_unique<engine::Template>(name);
            BuildItemView(view->Root(), type, level);
            return view;
        });
    }
}

}  // namespace

void BuildItemView(engine::SceneObject& root, EWeaponType type, int level) {
    // Interface layout needs a RectTransform, so the plain transform is replaced first. With both
    // anchors on one point, the size delta is the item's full size.
    auto& rect = root.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({kItemSize, kItemSize});

    auto& image = root.AddComponent<engine::ui::Image>();
    image.SetColor(FaceColour(type, level));
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    // The two components are sibling types, so both branches are cast to their common base to give
    // the conditional one type.
    CItem& item = type == EWeaponType::melee ? static_cast<CItem&>(root.AddComponent<CGridMelee>())
                                             : static_cast<CItem&>(root.AddComponent<CGridRange>());
    auto& handle = root.AddComponent<CDragDrop>();
    handle.image = &image;
    handle.canvasGroup = &group;

    // The weapon of this level (scripts/make-sprites), over the face colour.
    engine::SceneObject& weapon = root.CreateChild("Weapon");
    auto& weaponRect = weapon.ReplaceTransform<engine::ui::RectTransform>();
    weaponRect.SetAnchorMin({0.0f, 0.0f});
    weaponRect.SetAnchorMax({1.0f, 1.0f});
    // The anchors stretch to the item's edges, so the size delta is relative to the item: 150 - 16
    // = 134, a margin of 8 on each side.
    weaponRect.SetSizeDelta({-kWeaponInset, -kWeaponInset});
    auto& silhouette = weapon.AddComponent<engine::ui::Image>();
    // Melee at level 3 gives "Sprites/ItemMelee3".
    silhouette.SetSprite(
        fmt::format("Sprites/Item{}{}", type == EWeaponType::melee ? "Melee" : "Range", level));
    // Lets pointer hits pass through to the face image, which is the drag target; the label does
    // the same below.
    silhouette.SetRaycastTarget(false);

    // The level number in the lower-right corner, clear of the weapon.
    engine::SceneObject& label = root.CreateChild("Level");
    auto& labelRect = label.ReplaceTransform<engine::ui::RectTransform>();
    // The anchors cover the item from 55% of its width to the right edge, and from the bottom up
    // to 42% of its height.
    labelRect.SetAnchorMin({0.55f, 0.0f});
    labelRect.SetAnchorMax({1.0f, 0.42f});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetRaycastTarget(false);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    item.levelText = &text;
}

void RegisterItemTemplates(engine::Resources& resources, const ItemVisualConfig& items) {
    // Each list is counted separately, so both weapon types start at level 1.
    RegisterEach(resources, items.meleeItems, EWeaponType::melee);
    RegisterEach(resources, items.rangedItems, EWeaponType::range);
}

}  // namespace content
