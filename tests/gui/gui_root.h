#pragma once

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "gui/mgui.h"
#include "gui/static_canvas.h"

namespace gui_tests {

using Vessmark::Gui::MGui;

// An inactive object "MGui" with the manager and, under it, the static canvas (scaler, group, ray
// caster and fade layer); the manager initialises once the object is activated and MPool has
// registered.
struct GuiRoot {
    engine::SceneObject* object = nullptr;
    MGui* gui = nullptr;
    Vessmark::Gui::StaticCanvas* staticCanvas = nullptr;
    engine::ui::CanvasGroup* fade = nullptr;
};

inline GuiRoot BuildGuiRoot(engine::Runtime& rt, int rootOrder) {
    GuiRoot root;
    root.object = &rt.CreateObject("MGui");
    root.object->SetActive(false);
    engine::SceneObject& canvasObject = root.object->CreateChild("StaticCanvas");
    canvasObject.ReplaceTransform<engine::ui::RectTransform>();
    canvasObject.AddComponent<engine::ui::Canvas>().SetSortingOrder(rootOrder);
    canvasObject.AddComponent<engine::ui::CanvasScaler>();
    canvasObject.AddComponent<engine::ui::CanvasGroup>();
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
    engine::SceneObject& fadeObject = canvasObject.CreateChild("Fade");
    fadeObject.ReplaceTransform<engine::ui::RectTransform>();
    root.fade = &fadeObject.AddComponent<engine::ui::CanvasGroup>();
    root.fade->SetAlpha(0.0f);
    root.staticCanvas = &canvasObject.AddComponent<Vessmark::Gui::StaticCanvas>();
    root.staticCanvas->SetFadeCanvasGroup(root.fade);
    root.gui = &root.object->AddComponent<MGui>();
    root.gui->SetStaticCanvas(root.staticCanvas);
    return root;
}

}  // namespace gui_tests
