#pragma once

namespace engine {
class SceneObject;
}

namespace content {

// The developer's keys (Screenshot) on a child of `keptParent`, an object kept across loads, and,
// in a run with `--dev`, the cheats screen shown as a persistent panel once the GUI is there.
void AddDevTools(engine::SceneObject& keptParent);

}  // namespace content
