#pragma once

#include <cstdint>

namespace engine::physics {

// Which of the 32 object layers collide with which. Symmetric; every pair collides until told
// otherwise.
class LayerCollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerCollisionMatrix();

    // Out-of-range layers never collide and cannot be changed.
    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    // Bit n is set when `layer` collides with layer n; 0 for an out-of-range layer.
    std::uint32_t MaskOf(int layer) const;

private:
    std::uint32_t rows_[kLayerCount];
};

}  // namespace engine::physics
