/*
 * Reads one layer's collision mask from the current Runtime's physics world, checking the layer's
 * range before the matrix is asked.
 */
#include <fmt/format.h>

#include "common/misc/current_runtime.h"
#include "common/misc/utils.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace Tarnwick::Common::Misc {

int Utils::GetPhysicsLayerMask(int currentLayer) {
    engine::Runtime& runtime = common::CurrentRuntime();
    if (currentLayer < 0 || currentLayer >= engine::physics::LayerCollisionMatrix::kLayerCount) {
        runtime.Log().Error(
            fmt::format("Utils.GetPhysicsLayerMask: no layer {} (0 to 31)", currentLayer));
        return 0;
    }
    const auto& matrix = engine::physics::PhysicsWorld::Of(runtime).CollisionMatrix();
    // Bit 31 is the sign bit, so a mask that includes layer 31 is a negative int.
    return static_cast<int>(matrix.MaskOf(currentLayer));
}

}  // namespace Tarnwick::Common::Misc
