#pragma once

namespace engine {
class Scene;
}

namespace content {

// The first scene: the loader with its "Loading" label.
void BuildLoaderScene(engine::Scene& scene);
// The main scene: the application core, one object per manager, the spawn pools with every
// screen preloaded, the GUI's root canvas, the main camera and a directional light.
void BuildGameProdScene(engine::Scene& scene);

}  // namespace content
