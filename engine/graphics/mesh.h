#pragma once

#include <string>
#include <utility>

#include "engine/core/resources.h"
#include "engine/graphics/primitive_mesh.h"

namespace engine {

// Triangles made at run time (a generated body part, a trail), drawn by a mesh renderer instead of
// its primitive shape. The renderer uploads the data once per version and frees it when the mesh
// is gone.
class Mesh : public Asset {
public:
    explicit Mesh(std::string name = {}) { SetName(std::move(name)); }

    const MeshData& Data() const { return data_; }
    // Index triples that point past the vertices are refused with an error line and leave the
    // mesh as it was. Each accepted change raises the version.
    void SetData(MeshData data);
    unsigned Version() const { return version_; }

private:
    MeshData data_;
    unsigned version_ = 0;
};

}  // namespace engine
