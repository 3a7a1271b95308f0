/*
 * Takes an object's creation position as the centre of its circle and puts it on that circle.
 */
#include "ecs/examples/example_components.h"

#include <cmath>

#include "engine/core/transform.h"

namespace RxECS::Examples {

void CRotatingThing::OnComponentCreation() {
    const glm::vec3 position = GetTransform().Position();
    CenterPosition = {position.x, position.y};
}

// Writes z as 0 whatever the starting depth.
void CRotatingThing::Place() {
    GetTransform().SetPosition({CenterPosition.x + Radius * std::cos(CurrentAngle),
                                CenterPosition.y + Radius * std::sin(CurrentAngle), 0.0f});
}

}  // namespace RxECS::Examples
