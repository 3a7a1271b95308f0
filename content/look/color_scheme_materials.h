#pragma once

namespace engine {
class Resources;
}

namespace content {

// The materials that ColorSchemesConfig.json names: the sky of each scheme ("Materials/Sky<Name>")
// and the battle ground's ("Materials/Ground<Name>"), for Day, Dusk and Night. Registered before
// the configuration is read, which looks them up.
void RegisterColorSchemeMaterials(engine::Resources& resources);

}  // namespace content
