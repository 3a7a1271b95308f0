/*
 * Builds the loading scene in code: a canvas object that carries the AppLoader, with a centred
 * text as its child. The canvas group and the text are made first, because the loader is handed
 * pointers to both at the end.
 */
#include "app/core/app_loader.h"
#include "content/scenes/scenes.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

void BuildLoaderScene(engine::Scene& scene) {
    engine::SceneObject& loader = scene.CreateObject("Loader");
    loader.ReplaceTransform<engine::ui::RectTransform>();
    loader.AddComponent<engine::ui::Canvas>();
    loader.AddComponent<engine::ui::CanvasScaler>();
    auto& group = loader.AddComponent<engine::ui::CanvasGroup>();
    engine::SceneObject& label = loader.CreateChild("LoadingText");
    auto& rect = label.ReplaceTransform<engine::ui::RectTransform>();
    // In the middle of the canvas, whatever its size.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // Both anchors are the same point, so the size delta is the label's whole size, 600 by 120
    // units, and does not grow with the canvas.
    rect.SetSizeDelta({600.0f, 120.0f});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetText("Loading");
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetFontSize(40);
    auto& appLoader = loader.AddComponent<AppLoader>();
    appLoader.SetLoadingText(&text);
    appLoader.SetCanvasGroup(&group);
}

}  // namespace content
