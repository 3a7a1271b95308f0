#pragma once

#include <glm/vec2.hpp>

#include "ecs/core/entity_component.h"
#include "engine/rx/command.h"

namespace RxECS::Examples {

// Demonstration components of the entity framework; no game code uses them.

class CExampleComponent1 final : public Core::EntityComponent<CExampleComponent1> {
public:
    engine::rx::Command<> ExampleRC;
};

class CExampleComponent2 final : public Core::EntityComponent<CExampleComponent2> {
public:
    int ExampleIntProperty = 0;

protected:
    void OnComponentEnable() override { ExampleIntProperty = 0; }
};

class CExampleComponent3 final : public Core::EntityComponent<CExampleComponent3> {};

// Circles around where its object was created, in the x-y plane.
class CRotatingThing final : public Core::EntityComponent<CRotatingThing> {
public:
    float Radius = 1.0f;
    // Radians per second.
    float RotationSpeed = 1.0f;
    glm::vec2 CenterPosition{0.0f};
    // Radians.
    float CurrentAngle = 0.0f;

    // Puts the object on its circle at CurrentAngle.
    void Place();

protected:
    void OnComponentCreation() override;
};

}  // namespace RxECS::Examples
