/*
 * Replaces a mesh's triangles as a whole or not at all, so a raised version always stands for data
 * whose indices fit its vertices.
 */
#include "engine/graphics/mesh.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

void Mesh::SetData(MeshData data) {
    const std::size_t vertexCount = data.vertices.size();
    // With 4 vertices the highest index accepted is 3. Empty data passes both tests, so it can be
    // used to empty a mesh.
    const bool inRange =
        std::all_of(data.indices.begin(), data.indices.end(),
                    [vertexCount](std::uint32_t index) { return index < vertexCount; });
    if (data.indices.size() % 3 != 0 || !inRange) {
        OwningRuntime().Log().Error(fmt::format(
            "Mesh \"{}\": data refused, {} indices over {} vertices are not whole triangles of "
            "its vertices",
            Name(), data.indices.size(), vertexCount));
        return;
    }
    data_ = std::move(data);
    ++version_;
}

}  // namespace engine
