#pragma once

#include <typeinfo>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Component;
class Runtime;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// The rectangle that the masks above a graphic leave visible, in the root canvas's own space
// (see RectMask), with the map into that space.
struct UiClip {
    Rect rect;
    glm::mat4 worldToCanvas{1.0f};

    // Whether a world point lies inside the clip, edges included.
    bool Contains(const glm::vec3& worldPoint) const;
};

// One graphic as it is drawn and hit: back to front in the list.
struct UiElement {
    Graphic* graphic = nullptr;
    // Its nearest canvas and the root canvas above it.
    Canvas* canvas = nullptr;
    Canvas* rootCanvas = nullptr;
    int sortingOrder = 0;
    glm::mat4 localToWorld{1.0f};
    // In the graphic's own space.
    Rect rect;
    // The graphic's colour with its alpha multiplied by the canvas groups' alphas.
    Color color;
    // A ray-cast target under groups that block ray casts, on a canvas with a raycaster.
    bool raycastable = false;
    // Its index in UiDrawList::Clips(), or -1 when no mask is above it.
    int clip = -1;
    // An active mesh modifier on its object rewrites its triangles (Graphic::ModifiedStream).
    bool modified = false;
    // The product of the canvas groups' alphas above it, already in `color`.
    float groupAlpha = 1.0f;
};

// Every visible graphic under the enabled canvases in drawing order: canvases by sorting order,
// then by hierarchy order; within a canvas, hierarchy order (parents before children, siblings
// in order). Inactive objects, disabled graphics and the subtrees of disabled canvases are left
// out, and so are the subtrees of masks that leave nothing visible. Element matrices are the
// transforms' cached world matrices. The list holds plain pointers: rebuild it before each use,
// within one frame (UiSystem::DrawList keeps the shared one).
class UiDrawList {
public:
    void Build(Runtime& runtime);
    const std::vector<UiElement>& Elements() const { return elements_; }
    const std::vector<UiClip>& Clips() const { return clips_; }
    // The clip of an element of this list, or null when nothing clips it.
    const UiClip* ClipOf(const UiElement& element) const {
        return element.clip >= 0 ? &clips_[static_cast<std::size_t>(element.clip)] : nullptr;
    }

    // The topmost ray-cast target under a screen point (pixels, origin lower-left), or null. A
    // point where a mask clips the graphic away passes on to what lies beneath.
    const UiElement* Raycast(glm::vec2 screenPoint) const;

    // What a component class is to the walk, found once per class instead of once per object.
    enum class Role : unsigned char {
        None,
        Graphic,
        Canvas,
        Group,
        Raycaster,
        Rect,
        Mask,
        Modifier
    };
    Role RoleOf(const Component& component);

private:
    std::vector<std::pair<const std::type_info*, Role>> roles_;
    std::vector<UiElement> elements_;
    std::vector<UiClip> clips_;
    std::vector<std::pair<std::vector<int>, Canvas*>> roots_;
};

}  // namespace engine::ui
