#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

class Runtime;

// Owns the assets made while the game runs (material copies, render textures), as Resources owns
// the loaded ones. Destroying such an asset (Runtime::Destroy or DestroyImmediate) empties its
// handles at once; the store frees the memory the next time it makes an asset or sweeps.
class AssetStore {
public:
    template <class T, class... Args>
    T& Make(Args&&... args) {
        Sweep();
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *asset;
        assets_.push_back(std::move(asset));
        return made;
    }
    // Frees the assets that were destroyed.
    void Sweep();
    std::size_t Count() const { return assets_.size(); }

private:
    std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace engine
