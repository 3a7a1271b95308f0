#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// Where an object stands in the whole hierarchy: the sibling indices from its root down.
std::vector<int> HierarchyPath(const SceneObject& object) {
    std::vector<int> path;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        path.push_back(at->SiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// What an object inherits from its ancestors. Visit takes it by value, so a change made for one
// object reaches its children but not its siblings.
struct WalkState {
    Canvas* canvas;
    Canvas* root;
    int sortingOrder;
    bool canvasHits;
    GroupState groups;
    glm::mat4 parentToWorld;
    // The parent's rectangle, empty under a plain transform.
    Rect parentRect;
    // The index of the clip of the masks above, or -1.
    int clip;
};

Rect Intersection(const Rect& a, const Rect& b) {
    const glm::vec2 min = glm::max(a.min, b.min);
    const glm::vec2 max = glm::min(a.Max(), b.Max());
    // Rectangles that don't meet get a size of zero instead of a negative one: spans 0 to 10 and
    // 20 to 30 give min 20 and size max(10 - 20, 0) = 0.
    return {min, glm::max(max - min, glm::vec2(0.0f))};
}

// The box around a rectangle of an object in the root canvas's space.
Rect CanvasBox(const Rect& rect, const glm::mat4& toWorld, const glm::mat4& worldToCanvas) {
    const glm::mat4 toCanvas = worldToCanvas * toWorld;
    const glm::vec2 min = rect.min;
    const glm::vec2 max = rect.Max();
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    // All four corners are mapped, because under a rotation any of them can be the extreme one. A
    // square of side 2 turned by 45 degrees gets a box about 2.83 wide.
    for (const glm::vec2 corner : {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)}) {
        const glm::vec2 at(toCanvas * glm::vec4(corner, 0.0f, 1.0f));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {low, high - low};
}

class Collector {
public:
    using Role = UiDrawList::Role;
    Collector(UiDrawList& list, std::vector<UiElement>& out, std::vector<UiClip>& clips)
        : list_(list), out_(out), clips_(clips) {}

    // The map into the root canvas's space of the tree visited next.
    void SetWorldToCanvas(const glm::mat4& worldToCanvas) { worldToCanvas_ = worldToCanvas; }

    void Visit(const SceneObject& object, WalkState state) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        const Transform& transform = object.GetTransform();
        state.parentToWorld = transform.LocalToWorldMatrix();
        const Rect bounds =
            list_.RoleOf(transform) == Role::Rect
                ? static_cast<const RectTransform&>(transform).RectWithin(state.parentRect)
                : Rect{};
        state.parentRect = bounds;
        // One look at the components: the canvas and groups first, then the graphics.
        const std::size_t count = object.ComponentCount();
        bool hasGraphic = false;
        bool hasGroup = false;
        bool masks = false;
        bool modified = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Component& component = object.ComponentAt(i);
            switch (list_.RoleOf(component)) {
                case Role::Canvas: {
                    auto& canvas = static_cast<Canvas&>(const_cast<Component&>(component));
                    if (!canvas.Enabled()) {
                        return;
                    }
                    if (&canvas != state.root) {
                        state.canvas = &canvas;
                        if (canvas.OverrideSorting()) {
                            state.sortingOrder = canvas.SortingOrder();
                        }
                    }
                    const auto* raycaster = object.GetComponent<GraphicRaycaster>();
                    state.canvasHits = raycaster != nullptr && raycaster->Enabled();
                    break;
                }
                case Role::Group:
                    hasGroup = true;
                    break;
                case Role::Graphic:
                    hasGraphic = true;
                    break;
                case Role::Mask:
                    masks = masks || static_cast<const RectMask&>(component).Enabled();
                    break;
                case Role::Modifier:
                    modified = modified ||
                               static_cast<const MeshModifier&>(component).IsActiveAndEnabled();
                    break;
                case Role::Raycaster:
                case Role::Rect:
                case Role::None:
                    break;
            }
        }
        if (hasGroup) {
            state.groups = ApplyGroups(object, state.groups);
        }
        if (masks && !PushClip(bounds, state)) {
            return;
        }
        if (hasGraphic) {
            for (std::size_t i = 0; i < count; ++i) {
                Component& component = object.ComponentAt(i);
                if (list_.RoleOf(component) != Role::Graphic) {
                    continue;
                }
                auto& graphic = static_cast<Graphic&>(component);
                if (!graphic.IsActiveAndEnabled()) {
                    continue;
                }
                Color color = graphic.GetColor();
                color.a *= state.groups.alpha;
                out_.push_back(
                    {&graphic, state.canvas, state.root, state.sortingOrder, state.parentToWorld,
                     bounds, color,
                     graphic.RaycastTarget() && state.groups.blocksRaycasts && state.canvasHits,
                     state.clip, modified, state.groups.alpha});
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.Child(i), state);
        }
    }

private:
    // Narrows the state's clip to a mask's rectangle; false when nothing is left visible.
    bool PushClip(const Rect& bounds, WalkState& state) {
        UiClip clip{CanvasBox(bounds, state.parentToWorld, worldToCanvas_), worldToCanvas_};
        if (state.clip >= 0) {
            // Both boxes are in the root canvas's space, so they can be intersected directly, and
            // the result already includes every mask further up.
            clip.rect = Intersection(clips_[static_cast<std::size_t>(state.clip)].rect, clip.rect);
        }
        // Written as negations so that a NaN size counts as empty too.
        if (!(clip.rect.size.x > 0.0f) || !(clip.rect.size.y > 0.0f)) {
            return false;
        }
        // The narrowed clip is appended and the outer one stays unchanged, because elements
        // already listed refer to it by index.
        state.clip = static_cast<int>(clips_.size());
        clips_.push_back(clip);
        return true;
    }

    UiDrawList& list_;
    std::vector<UiElement>& out_;
    std::vector<UiClip>& clips_;
    glm::mat4 worldToCanvas_{1.0f};
};

// A cheap first test for screen-space elements: the screen box around the rectangle's corners.
bool ScreenBoundsContain(const UiElement& element, glm::vec2 point) {
    // The corners have z = 0, so the matrix's third column plays no part. The test can only rule
    // an element out: a point in the box may still miss a rotated rectangle, which Raycast settles
    // afterwards.
    const glm::mat4& m = element.localToWorld;
    const glm::vec2 min = element.rect.min;
    const glm::vec2 max = element.rect.Max();
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec2 corner : {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)}) {
        const glm::vec2 at(m[0][0] * corner.x + m[1][0] * corner.y + m[3][0],
                           m[0][1] * corner.x + m[1][1] * corner.y + m[3][1]);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return point.x >= low.x && point.y >= low.y && point.x <= high.x && point.y <= high.y;
}

}  // namespace

void UiDrawList::Build(Runtime& runtime) {
    elements_.clear();
    clips_.clear();
    roots_.clear();
    UiSystem* system = runtime.FindService<UiSystem>();
    if (system == nullptr) {
        return;
    }
    for (Canvas* canvas : system->Canvases()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            roots_.emplace_back(HierarchyPath(canvas->Owner()), canvas);
        }
    }
    std::sort(roots_.begin(), roots_.end(), [](const auto& a, const auto& b) {
        if (a.second->SortingOrder() != b.second->SortingOrder()) {
            return a.second->SortingOrder() < b.second->SortingOrder();
        }
        return a.first < b.first;
    });
    Collector collector(*this, elements_, clips_);
    for (const auto& [path, root] : roots_) {
        const SceneObject& object = root->Owner();
        const SceneObject* parent = object.Parent();
        const auto* rootRect = root->Rect();
        WalkState state{root,
                        root,
                        root->SortingOrder(),
                        false,
                        EffectiveGroupState(parent != nullptr ? *parent : object),
                        glm::mat4(1.0f),
                        rootRect != nullptr ? rootRect->ParentRect() : Rect{},
                        -1};
        if (parent == nullptr) {
            state.groups = GroupState{};
        }
        collector.SetWorldToCanvas(glm::inverse(object.GetTransform().LocalToWorldMatrix()));
        collector.Visit(object, state);
    }
    const auto byOrder = [](const UiElement& a, const UiElement& b) {
        return a.sortingOrder < b.sortingOrder;
    };
    // Mostly in order already: root canvases were visited by order.
    if (!std::is_sorted(elements_.begin(), elements_.end(), byOrder)) {
        std::stable_sort(elements_.begin(), elements_.end(), byOrder);
    }
}

// The depth in canvas space is ignored, so the clip reaches without limit along the canvas's z
// axis.
bool UiClip::Contains(const glm::vec3& worldPoint) const {
    const glm::vec4 at = worldToCanvas * glm::vec4(worldPoint, 1.0f);
    return rect.Contains({at.x, at.y});
}

UiDrawList::Role UiDrawList::RoleOf(const Component& component) {
    const std::type_info& type = typeid(component);
    // The address first: one class has one type_info in a statically linked program.
    for (const auto& [known, role] : roles_) {
        if (known == &type) {
            return role;
        }
    }
    for (const auto& [known, role] : roles_) {
        if (*known == type) {
            return role;
        }
    }
    Role role = Role::None;
    if (dynamic_cast<const Graphic*>(&component) != nullptr) {
        role = Role::Graphic;
    } else if (dynamic_cast<const Canvas*>(&component) != nullptr) {
        role = Role::Canvas;
    } else if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) {
        role = Role::Group;
    } else if (dynamic_cast<const GraphicRaycaster*>(&component) != nullptr) {
        role = Role::Raycaster;
    } else if (dynamic_cast<const RectTransform*>(&component) != nullptr) {
        role = Role::Rect;
    } else if (dynamic_cast<const RectMask*>(&component) != nullptr) {
        role = Role::Mask;
    } else if (dynamic_cast<const MeshModifier*>(&component) != nullptr) {
        role = Role::Modifier;
    }
    roles_.emplace_back(&type, role);
    return role;
}

const UiElement* UiDrawList::Raycast(glm::vec2 screenPoint) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const UiElement& element = *it;
        if (!element.raycastable) {
            continue;
        }
        // The default ray takes world x and y as pixels: it starts at the screen point with z = -1
        // and runs along +z.
        WorldRay ray{{screenPoint, -1.0f}, {0.0f, 0.0f, 1.0f}};
        if (element.rootCanvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay &&
            !ScreenBoundsContain(element, screenPoint)) {
            continue;
        }
        // A world-space canvas needs a ray from its own function; without one, or when it returns
        // false, its elements can't be hit.
        if (element.rootCanvas->GetRenderMode() == RenderMode::WorldSpace) {
            const auto& screenRay = element.rootCanvas->ScreenRay();
            if (!screenRay || !screenRay(screenPoint, ray)) {
                continue;
            }
        }
        // Into the graphic's space, where its rectangle lies on z = 0.
        const glm::mat4 toLocal = glm::inverse(element.localToWorld);
        // With w = 1 the origin takes the matrix's translation; with w = 0 the direction doesn't.
        const glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1.0f));
        const glm::vec3 direction(toLocal * glm::vec4(ray.direction, 0.0f));
        // A ray parallel to the rectangle's plane never crosses it, and the division below would
        // blow up.
        if (std::abs(direction.z) < 1e-9f) {
            continue;
        }
        // Solves origin.z + t * direction.z = 0. For an untransformed overlay element, origin.z =
        // -1 and direction.z = 1 give t = 1.
        const float t = -origin.z / direction.z;
        // A negative t lies behind the ray's start. It rules out world-space elements only; a
        // screen-space one is hit whatever its depth.
        if (element.rootCanvas->GetRenderMode() == RenderMode::WorldSpace && t < 0.0f) {
            continue;
        }
        const glm::vec3 hit = origin + direction * t;
        if (!element.rect.Contains({hit.x, hit.y})) {
            continue;
        }
        // The hit is in the graphic's space, while the clip expects a world point, so it is mapped
        // back first.
        const UiClip* clip = ClipOf(element);
        if (clip == nullptr ||
            clip->Contains(glm::vec3(element.localToWorld * glm::vec4(hit, 1.0f)))) {
            return &element;
        }
    }
    return nullptr;
}

}  // namespace engine::ui
