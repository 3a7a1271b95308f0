#pragma once

#include <glm/vec2.hpp>

#include "common/behaviours/base_game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Gui {

// A root canvas of the GUI: kept across scene loads, scaled at its first frame so that a
// constant-pixel-size scaler gets screen width / 1080.
class CanvasBase : public Common::BaseGameObject {
public:
    static constexpr float kReferenceWidth = 1080.0f;

    engine::ui::RectTransform* CanvasRectTransform() const { return _canvasTransform.Get(); }
    engine::ui::Rect CanvasRect() const;
    engine::ui::Canvas* CanvasObject() const { return _canvas.Get(); }

protected:
    CanvasBase() = default;
    CanvasBase(const CanvasBase&) = default;
    CanvasBase& operator=(const CanvasBase&) = default;

    void OnObjectCreated() override;
    void OnObjectFirstFrame() override;
    engine::ui::CanvasScaler* Scaler() const { return _canvasScaler.Get(); }
    void FetchScaler();

private:
    engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
    engine::Ref<engine::ui::RectTransform> _canvasTransform;
    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace Vessmark::Gui
