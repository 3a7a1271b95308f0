#pragma once

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "gui/canvas_base.h"

namespace Vessmark::Gui {

// A second root canvas with a persistent and a temporary container.
class DynamicCanvas final : public CanvasBase {
public:
    static DynamicCanvas* Instance();

    engine::ui::RectTransform* PersistentContainer() const { return _persistentContainer.Get(); }
    engine::ui::RectTransform* TemporaryContainer() const { return _temporaryContainer.Get(); }
    void SetContainers(engine::ui::RectTransform* persistent, engine::ui::RectTransform* temporary);
    glm::vec2 Resolution();
    // Switches the canvases of the active direct children, from the last child to the first.
    void SetCanvasesEnabled(bool enabled);

protected:
    void OnObjectCreated() override;
    void OnObjectDestroyed() override;

private:
    engine::Ref<engine::ui::RectTransform> _persistentContainer;
    engine::Ref<engine::ui::RectTransform> _temporaryContainer;
};

}  // namespace Vessmark::Gui
