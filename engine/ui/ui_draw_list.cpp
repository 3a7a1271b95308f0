#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

glm::mat4 LocalMatrix(const Transform& transform) {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), transform.LocalPosition());
    matrix *= glm::mat4_cast(transform.LocalRotation());
    return glm::scale(matrix, transform.LocalScale());
}

// Where an object stands in the whole hierarchy: the sibling indices from its root down.
std::vector<int> HierarchyPath(const SceneObject& object) {
    std::vector<int> path;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        path.push_back(at->SiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

struct WalkState {
    Canvas* canvas;
    Canvas* root;
    int sortingOrder;
    bool canvasHits;
    GroupState groups;
    glm::mat4 parentToWorld;
};

class Collector {
public:
    explicit Collector(std::vector<UiElement>& out) : out_(out) {}

    void Visit(const SceneObject& object, WalkState state) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        state.parentToWorld = state.parentToWorld * LocalMatrix(object.GetTransform());
        if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr) {
            if (!canvas->Enabled()) {
                return;
            }
            if (canvas != state.root) {
                state.canvas = canvas;
                if (canvas->OverrideSorting()) {
                    state.sortingOrder = canvas->SortingOrder();
                }
            }
            const auto* raycaster = object.GetComponent<GraphicRaycaster>();
            state.canvasHits = raycaster != nullptr && raycaster->Enabled();
        }
        state.groups = ApplyGroups(object, state.groups);
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (graphic == nullptr || !graphic->IsActiveAndEnabled()) {
                continue;
            }
            const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
            Color color = graphic->GetColor();
            color.a *= state.groups.alpha;
            out_.push_back({graphic, state.canvas, state.root, state.sortingOrder,
                            state.parentToWorld, rect != nullptr ? rect->GetRect() : Rect{},
                            color,
                            graphic->RaycastTarget() && state.groups.blocksRaycasts &&
                                state.canvasHits});
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.Child(i), state);
        }
    }

private:
    std::vector<UiElement>& out_;
};

}  // namespace

void UiDrawList::Build(Runtime& runtime) {
    elements_.clear();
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
    Collector collector(elements_);
    for (const auto& [path, root] : roots_) {
        const SceneObject& object = root->Owner();
        const SceneObject* parent = object.Parent();
        WalkState state{root,  root, root->SortingOrder(), false,
                        EffectiveGroupState(parent != nullptr ? *parent : object),
                        parent != nullptr ? parent->GetTransform().LocalToWorldMatrix()
                                          : glm::mat4(1.0f)};
        if (parent == nullptr) {
            state.groups = GroupState{};
        }
        collector.Visit(object, state);
    }
    std::stable_sort(elements_.begin(), elements_.end(),
                     [](const UiElement& a, const UiElement& b) {
                         return a.sortingOrder < b.sortingOrder;
                     });
}

const UiElement* UiDrawList::Raycast(glm::vec2 screenPoint) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const UiElement& element = *it;
        if (!element.raycastable) {
            continue;
        }
        WorldRay ray{{screenPoint, -1.0f}, {0.0f, 0.0f, 1.0f}};
        if (element.rootCanvas->GetRenderMode() == RenderMode::WorldSpace) {
            const auto& screenRay = element.rootCanvas->ScreenRay();
            if (!screenRay || !screenRay(screenPoint, ray)) {
                continue;
            }
        }
        // Into the graphic's space, where its rectangle lies on z = 0.
        const glm::mat4 toLocal = glm::inverse(element.localToWorld);
        const glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1.0f));
        const glm::vec3 direction(toLocal * glm::vec4(ray.direction, 0.0f));
        if (std::abs(direction.z) < 1e-9f) {
            continue;
        }
        const float t = -origin.z / direction.z;
        if (element.rootCanvas->GetRenderMode() == RenderMode::WorldSpace && t < 0.0f) {
            continue;
        }
        const glm::vec3 hit = origin + direction * t;
        if (element.rect.Contains({hit.x, hit.y})) {
            return &element;
        }
    }
    return nullptr;
}

}  // namespace engine::ui
