#pragma once

namespace engine {
class Scene;
}

namespace content {

// The main scene's service modules: graphics quality with its effects camera and its start-up,
// the shader warm-up, reachability (no test page set), the offline bonus and the data holders.
void AddServiceModules(engine::Scene& scene);

}  // namespace content
