#pragma once

namespace engine {
class Scene;
}

namespace content {

// The scene's GuiEffect, on an object of its own, with the UI desaturation material
// "Materials/UiDesaturate" ("_Desaturate" at 1) and the default grey.
void AddGuiEffect(engine::Scene& scene);

}  // namespace content
