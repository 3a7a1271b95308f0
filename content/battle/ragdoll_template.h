#pragma once

namespace engine {
class Resources;
}

namespace content {

// Registers the ragdoll template "Units/Ragdoll" and its material, on the layer "ragdoll":
//   Ragdoll   CRagdoll (falls at once: Force 20 to 30, sinks 1.5 + 0.5 s after, for 1 s)
//     Body    the parts of unit_body.h, as a unit's body has them, in the dead units' grey; each
//             part a kinematic RigidBody (the fall makes them dynamic) with a collider of its
//             mesh's shape and, but for the hips, a joint to its parent part at its pivot:
//             hinges at knees and elbows, cone-twists at hips, waist, shoulders and neck
void RegisterRagdollTemplate(engine::Resources& resources);

}  // namespace content
