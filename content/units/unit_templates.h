#pragma once

namespace engine {
class Layers;
class Resources;
}  // namespace engine

namespace engine::physics {
class PhysicsWorld;
}

namespace content {

// The physics layers of the two sides' units; the hit ray looks at them alone. Projectiles and
// ragdolls lie on layers of their own, off the hit ray's mask.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kBulletLayer = 10;
inline constexpr int kRagdollLayer = 11;
inline constexpr int kHighestWeaponLevel = 8;

// Names the layers "player", "enemy", "bullet" and "ragdoll".
void NameBattleLayers(engine::Layers& layers);
// Projectiles touch nothing; ragdolls touch the ground and each other but not the living units,
// which walk through them.
void SetBattleCollisions(engine::physics::PhysicsWorld& physics);

// Registers the unit templates "Units/Monster" (the player's) and "Units/Enemy" and the
// materials of their bodies. A unit is
//   <root>     CRecruit, NavAgent, CapsuleCollider and kinematic RigidBody on its side's layer,
//              Animator with the unit's parameters and clips (unit_clips.h)
//     Body     the parts of unit_body.h, each drawn by a MeshRenderer on its "Mesh" child
//              ("_BaseColor" and "_EmissionColor" in their material)
//       .../ForearmR/Hand/Melee 1..8, Range 1..8   CWeapon of that type and level, a box, a
//              "FirePoint" child
void RegisterUnitTemplates(engine::Resources& resources);

}  // namespace content
