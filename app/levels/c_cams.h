#pragma once

#include <vector>

#include "ecs/core/entity_component.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/ref.h"

// A level's virtual cameras, indexed by ECam: the start camera before the fight, the battle
// camera of the fight.
class CCams final : public RxECS::Core::EntityComponent<CCams> {
public:
    std::vector<engine::Ref<engine::VirtualCamera>> cams;
    // The travel from the start to the battle camera, in seconds; the fight starts this long
    // after the weapons arrive. Set equal to the camera rig's blend time.
    float cameraTravelDelay = 0.0f;
};
