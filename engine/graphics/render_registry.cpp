/*
 * Keeps two unordered lists of pointers in which each listed item stores its own position, so an
 * item can leave without a search. The public overloads only pick the list; the two templates do
 * the work and keep `list[i]->registrySlot_.index == i`.
 */
#include "engine/graphics/render_registry.h"

#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {

template <class T>
void RenderRegistry::AddTo(std::vector<T*>& list, T& item) {
    if (item.registrySlot_.index >= 0) {
        return;
    }
    item.registrySlot_.index = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RenderRegistry::RemoveFrom(std::vector<T*>& list, T& item) {
    const int index = item.registrySlot_.index;
    if (index < 0) {
        return;
    }
    T* last = list.back();
    // Removing A from A, B, C moves C to place 0 and gives it index 0. If the item is itself the
    // last, it is written onto itself, so its own slot may become -1 only afterwards.
    list[static_cast<std::size_t>(index)] = last;
    last->registrySlot_.index = index;
    list.pop_back();
    item.registrySlot_.index = -1;
}

void RenderRegistry::Add(MeshRenderer& renderer) {
    AddTo(renderers_, renderer);
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
    RemoveFrom(renderers_, renderer);
}

void RenderRegistry::Add(Light& light) {
    AddTo(lights_, light);
}

void RenderRegistry::Remove(Light& light) {
    RemoveFrom(lights_, light);
}

}  // namespace engine
