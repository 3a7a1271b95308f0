/*
 * Turns a probability into a yes or no by comparing it with one fresh draw from the current
 * runtime's generator.
 */
#include "common/extensions/bool_extension.h"

#include <algorithm>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

bool BoolExtension::RandomBool(float probability) {
    const float draw = common::CurrentRuntime().Rand().Value();
    return draw <= std::clamp(probability, 0.0f, 1.0f);
}

}  // namespace Vessmark::Common::Extensions
