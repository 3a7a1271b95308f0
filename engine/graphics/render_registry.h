#pragma once

#include <vector>

namespace engine {

class Light;
class MeshRenderer;

// A component's place in a registry list; -1 while not listed. A copy of the component is not
// listed, so copying gives -1.
struct RegistrySlot {
    int index = -1;
    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

// The renderers and lights that are active and enabled, kept by the components themselves as
// they are enabled and disabled, so the renderer never walks the scene. Removal swaps the last
// entry into the hole: the order is not meaningful.
class RenderRegistry {
public:
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
};

}  // namespace engine
