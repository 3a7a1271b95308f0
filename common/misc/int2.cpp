/*
 * Holds the Int2 members that need the engine's generator or text formatting.
 */
#include "common/misc/int2.h"

#include <fmt/format.h>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Tarnwick::Common {

Int2 Int2::GetRandom() const {
    engine::Random& random = common::CurrentRuntime().Rand();
    // Each draw advances the shared generator, so swapping these lines would change the pairs a
    // seed yields.
    const std::int32_t randomX = random.Range(0, x);
    const std::int32_t randomY = random.Range(0, y);
    return {randomX, randomY};
}

std::string Int2::ToString() const {
    return fmt::format("(<color=red><b>{0}</b></color>:<color=#00db03><b>{1}</b></color>)", x, y);
}

std::string Int2::ToStringRaw() const {
    return fmt::format("({0}:{1})", x, y);
}

}  // namespace Tarnwick::Common
