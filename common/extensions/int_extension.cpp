#include "common/extensions/int_extension.h"

#include <limits>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

int IntExtension::RandomInRange(int max) {
    engine::Random& random = common::CurrentRuntime().Rand();
    if (max == std::numeric_limits<int>::max()) {
        // The exclusive upper bound max + 1 does not exist; stretch the range by one step.
        return random.Range(-1, max) + 1;
    }
    return random.Range(0, max + 1);
}

}  // namespace Vessmark::Common::Extensions
