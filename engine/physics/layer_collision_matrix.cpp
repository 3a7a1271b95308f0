/*
 * Keeps one 32-bit row per layer, where bit b of row a says whether layers a and b collide; at
 * first all do.
 */
#include "engine/physics/layer_collision_matrix.h"

namespace engine::physics {

namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < LayerCollisionMatrix::kLayerCount;
}

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
    for (std::uint32_t& row : rows_) {
        row = ~0u;
    }
}

bool LayerCollisionMatrix::Collide(int a, int b) const {
    // The range tests come first, as they guard the array index and the shift.
    return InRange(a) && InRange(b) && (rows_[a] & (1u << b)) != 0;
}

void LayerCollisionMatrix::SetCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        return;
    }
    if (collide) {
        // Both rows change together, which keeps the matrix symmetric.
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

std::uint32_t LayerCollisionMatrix::MaskOf(int layer) const {
    return InRange(layer) ? rows_[layer] : 0u;
}

}  // namespace engine::physics
