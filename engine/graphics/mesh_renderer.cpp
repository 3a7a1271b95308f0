/*
 * Keeps a renderer's material slots and makes its own copies of them on demand. The material list
 * and the instanced flags run in parallel, so whatever changes one sets the other. The first
 * GetMaterial or GetMaterials call swaps a slot's shared material for a copy, which SharedMaterial
 * then returns too. Assigning a shared material clears the flag, and the next call copies again.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/core/runtime.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/render_registry.h"

namespace engine {

// A copy shares the materials, even the original's own copies; it makes its own on first use.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other),
      shape_(other.shape_),
      mesh_(other.mesh_),
      materials_(other.materials_),
      instanced_(other.materials_.size(), false),
      block_(other.block_) {}

MeshRenderer& MeshRenderer::operator=(const MeshRenderer& other) {
    Behaviour::operator=(other);
    shape_ = other.shape_;
    mesh_ = other.mesh_;
    materials_ = other.materials_;
    // Flags left from the former list could mark the other renderer's copies as this one's own,
    // and GetMaterial would then hand them out to be changed for both.
    instanced_.assign(materials_.size(), false);
    block_ = other.block_;
    return *this;
}

Mesh* MeshRenderer::GetMesh() const {
    return mesh_.Get();
}

void MeshRenderer::SetMesh(Mesh* mesh) {
    mesh_ = mesh;
}

Material* MeshRenderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().Get();
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    if (materials_.empty()) {
        materials_.emplace_back(material);
        instanced_.push_back(false);
        return;
    }
    // Only the first slot changes; further slots keep their materials and their flags.
    materials_.front() = material;
    instanced_.front() = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

// The slot must lie within the list; it is not checked here. An empty slot gives null and stays
// unflagged, so a material assigned later is still copied.
Material* MeshRenderer::InstanceAt(std::size_t slot) {
    Material* current = materials_[slot].Get();
    if (current == nullptr || instanced_[slot]) {
        return current;
    }
    // "Red" becomes "Red (Instance)". A copied renderer starts with its flags cleared, so its own
    // copy of that one is named "Red (Instance) (Instance)".
    Material& copy = OwningRuntime().Service<AssetStore>().Make<Material>(
        *current, current->Name() + " (Instance)");
    materials_[slot] = &copy;
    instanced_[slot] = true;
    return &copy;
}

Material* MeshRenderer::GetMaterial() {
    return materials_.empty() ? nullptr : InstanceAt(0);
}

std::vector<Material*> MeshRenderer::GetMaterials() {
    std::vector<Material*> result;
    result.reserve(materials_.size());
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
        result.push_back(InstanceAt(slot));
    }
    return result;
}

void MeshRenderer::OnObjectEnabled() {
    OwningRuntime().Service<RenderRegistry>().Add(*this);
}

void MeshRenderer::OnObjectDisabled() {
    OwningRuntime().Service<RenderRegistry>().Remove(*this);
}

}  // namespace engine
