#pragma once

namespace engine {
class Scene;
class SceneObject;
class SpawnPool;
}  // namespace engine

namespace Vessmark::Common {
class MPool;
}

namespace content {

// The main scene's two spawn pools: "SpawnPool" for effects and floating texts, "GuiPool" for
// the GUI screens. Both start empty; the templates they hand out are added by the builders of
// what they hold.
struct SpawnPools {
    engine::SpawnPool* effects = nullptr;
    engine::SpawnPool* screens = nullptr;
};

// Creates the two pool objects as roots of `scene`, which is still being built.
SpawnPools CreateSpawnPools(engine::Scene& scene);

// Adds the pool manager to `host`, with both pools set.
Vessmark::Common::MPool& AddPoolManager(engine::SceneObject& host, const SpawnPools& pools);

}  // namespace content
