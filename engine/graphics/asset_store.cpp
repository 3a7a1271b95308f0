/*
 * Erases the owning pointers of assets no longer alive, which deletes them.
 */
#include "engine/graphics/asset_store.h"

#include <algorithm>

namespace engine {

void AssetStore::Sweep() {
    std::erase_if(assets_, [](const std::unique_ptr<Asset>& asset) { return !asset->IsAlive(); });
}

}  // namespace engine
