#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Canvas* Graphic::FindCanvas() const {
    for (SceneObject* object = &Owner(); object != nullptr; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace engine::ui
