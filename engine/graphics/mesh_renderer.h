#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/graphics/material_property_block.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/graphics/render_registry.h"

namespace engine {

class Material;
class Mesh;

// Draws its mesh, else one primitive shape, at its object's transform with its first material,
// while it is active and enabled and its object's layer is in the camera's culling mask.
class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveShape shape) : shape_(shape) {}
    MeshRenderer(const MeshRenderer& other);
    MeshRenderer& operator=(const MeshRenderer& other);

    PrimitiveShape Shape() const { return shape_; }
    void SetShape(PrimitiveShape shape) { shape_ = shape; }
    // A mesh drawn instead of the shape; null (the default, or once the mesh is gone) draws the
    // shape.
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);

    // The materials as assigned, possibly shared with other renderers.
    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);

    // This renderer's own copy of its first material, "<name> (Instance)", made on first use
    // and kept; changing it changes no other renderer. Null when no material is assigned.
    Material* GetMaterial();
    // The same for every slot.
    std::vector<Material*> GetMaterials();

    // Colour overrides applied on top of the material for this renderer only.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    friend class RenderRegistry;

    Material* InstanceAt(std::size_t slot);

    PrimitiveShape shape_ = PrimitiveShape::Box;
    Ref<Mesh> mesh_;
    std::vector<Ref<Material>> materials_;
    // The slots whose material is this renderer's own copy.
    std::vector<bool> instanced_;
    MaterialPropertyBlock block_;
    RegistrySlot registrySlot_;
};

}  // namespace engine
