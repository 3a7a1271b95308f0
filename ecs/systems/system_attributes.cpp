/*
 * Clamps before adding the offset: 80 gives 250, -70 gives 150.
 */
#include "ecs/systems/system_attributes.h"

#include <algorithm>

namespace RxECS::Core {

SystemExecutionOrder::SystemExecutionOrder(int order)
    : ExecutionOrder(std::clamp(order, -50, 50) + 200) {}

}  // namespace RxECS::Core
