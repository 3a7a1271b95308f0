#pragma once

namespace engine {
class Layers;
class Resources;
}  // namespace engine

namespace content {

// The physics layers of the two sides' units; the hit ray looks at them alone.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kHighestWeaponLevel = 8;

// Names the layers "player" and "enemy".
void NameBattleLayers(engine::Layers& layers);

// Registers the unit templates "Units/Monster" (the player's) and "Units/Enemy" and the
// materials of their bodies. A unit is
//   <root>     CRecruit, NavAgent, CapsuleCollider and kinematic RigidBody on its side's layer,
//              Animator with the unit's parameters
//     Body     MeshRenderer (a capsule; "_BaseColor" and "_EmissionColor" in its material)
//       Melee 1..8, Range 1..8   CWeapon of that type and level, a box, a "FirePoint" child
void RegisterUnitTemplates(engine::Resources& resources);

}  // namespace content
