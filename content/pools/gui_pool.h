#pragma once

namespace engine {
class Resources;
class SpawnPool;
}  // namespace engine

namespace content {

// Registers the template of every GUI screen as "Gui/<class name>" and lets `screens` (the pool
// "GuiPool") hand it out, one instance preloaded, so that every show of a screen runs its Init.
void AddGuiTemplates(engine::Resources& resources, engine::SpawnPool& screens);

}  // namespace content
