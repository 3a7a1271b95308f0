/*
 * Builds the player's and the enemy's unit templates and sets up the materials and physics layers
 * they rely on. RegisterUnitTemplates hands over finished materials but only factories for the
 * units, so a unit's object tree is made when its factory runs and loads the materials by name.
 * Both factories go through BuildUnit, which equips the root, has BuildBody make the parts and
 * empty weapon slots, points CRecruit at them and lets AddWeapons fill the slots. NameBattleLayers
 * and SetBattleCollisions work separately, on the same layer constants.
 */
#include "content/units/unit_templates.h"

#include <memory>
#include <string>

#include "common/u/u.h"
#include "content/units/unit_body.h"
#include "content/units/unit_clips.h"
#include "content/presentation/presentation_templates.h"
#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/battle/c_weapon.h"

namespace content {

namespace {

// Each string is both the material's own name and its resource key, so registration and the
// factories' Load calls must use the same constant.
constexpr const char* kPlayerMaterial = "Materials/UnitPlayer";
constexpr const char* kEnemyMaterial = "Materials/UnitEnemy";
constexpr const char* kWeaponMaterial = "Materials/UnitWeapon";

std::unique_ptr<engine::Material> BodyMaterial(const char* name, engine::Color base,
                                               engine::Color emission) {
    auto material = std::make_unique<engine::Material>(name);
    material->SetColor(U::ShaderInt::BaseColor, base);
    material->SetColor(U::ShaderInt::EmissionColor, emission);
    return material;
}

// The projectile of a ranged weapon: arrows, bullets, chakrams and rockets as the level rises.
EProjectile ProjectileOf(int level) {
    // The bounds are inclusive and checked upwards: level 2 gives an arrow, 3 a bullet, 5 a
    // chakram and 7 a rocket. Levels below 1 also give an arrow, and those above 8 a rocket.
    if (level <= 2) {
        return EProjectile::arrow;
    }
    if (level <= 4) {
        return EProjectile::bullet;
    }
    return level <= 6 ? EProjectile::chakram : EProjectile::rocket;
}

void AddWeapons(const std::vector<WeaponSlot>& slots, CRecruit& recruit,
                engine::Material* material) {
    // Weapons join the recruit's list in slot order. The slots only point at objects in the unit's
    // tree, so the list of slots itself can go once this is done.
    for (const WeaponSlot& slot : slots) {
        auto& renderer =
            slot.model->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box);
        renderer.SetSharedMaterial(material);
        auto& weapon = slot.model->AddComponent<CWeapon>();
        weapon.type = slot.type;
        weapon.level = slot.level;
        weapon.bulletType =
            slot.type == EWeaponType::melee ? EProjectile::none : ProjectileOf(slot.level);
        weapon.firePoint = &slot.firePoint->GetTransform();
        recruit.weapons.emplace_back(&weapon);
    }
}

std::unique_ptr<engine::Template> BuildUnit(const char* name, int layer,
                                            engine::Material* bodyMaterial,
                                            engine::Material* weaponMaterial) {
    auto unit = std::make_unique<engine::Template>(name);
    engine::SceneObject& root = unit->Root();
    root.SetLayer(layer);
    root.SetTag(std::string(U::Tags::recruit));
    auto& agent = root.AddComponent<engine::nav::NavAgent>();
    // The same radius as the capsule's below, so the agent steers with the width that the unit
    // collides with.
    agent.SetRadius(0.4f);
    agent.SetAcceleration(20.0f);
    agent.SetAngularSpeed(360.0f);
    auto& collider = root.AddComponent<engine::physics::CapsuleCollider>();
    collider.SetCenter({0.0f, 1.0f, 0.0f});
    collider.SetRadius(0.4f);
    collider.SetHeight(2.0f);
    // Kinematic, so forces and contacts do not push the unit about.
    root.AddComponent<engine::physics::RigidBody>().SetKinematic(true);
    auto& animator = root.AddComponent<engine::anim::Animator>();
    animator.SetController(UnitController());

    // The clips address the parts by paths that start with "Body/", so this child must keep its
    // name and sit directly below the animator's object.
    engine::SceneObject& body = root.CreateChild("Body");
    const BuiltBody built = BuildBody(body, bodyMaterial);

    auto& recruit = root.AddComponent<CRecruit>();
    recruit.bodyTr = &body.GetTransform();
    for (engine::SceneObject* part : built.parts) {
        // Child 0 has to be the part's "Mesh" child; a part such as the torso also has other parts
        // below it, so the mesh must come first.
        recruit.bodyRenderers.emplace_back(part->Child(0).GetComponent<engine::MeshRenderer>());
    }
    // The renderers were added in BodyParts() order, which lets a part's index pick its renderer;
    // this must follow the loop.
    recruit.renderer = recruit.bodyRenderers[BodyPartIndex("Torso")];
    recruit.anim = &animator;
    recruit.grayColor = engine::Color{0.35f, 0.35f, 0.35f, 1.0f};
    // Unarmed until the battle hands out statistics; a scale of 1 keeps the body as it is.
    recruit.templateStats = {EWeaponType::melee, 0, 1.0f, 3.0f, 100, 10.0f, 1.4f, 0.6f, 0.4f};
    recruit.curHp = 100.0f;
    AddWeapons(built.weaponSlots, recruit, weaponMaterial);
    AddHealthBar(root);
    return unit;
}

}  // namespace

void NameBattleLayers(engine::Layers& layers) {
    layers.SetName(kPlayerLayer, "player");
    layers.SetName(kEnemyLayer, "enemy");
    layers.SetName(kBulletLayer, "bullet");
    layers.SetName(kRagdollLayer, "ragdoll");
}

void SetBattleCollisions(engine::physics::PhysicsWorld& physics) {
    // The loop also covers the bullet layer itself and the ragdoll layer, so only the ragdoll's
    // pairs with the two sides remain to be switched off.
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        physics.SetLayerCollision(kBulletLayer, layer, false);
    }
    physics.SetLayerCollision(kRagdollLayer, kPlayerLayer, false);
    physics.SetLayerCollision(kRagdollLayer, kEnemyLayer, false);
}

void RegisterUnitTemplates(engine::Resources& resources) {
    resources.Register(kPlayerMaterial, BodyMaterial(kPlayerMaterial, {0.2f, 0.55f, 0.95f, 1.0f},
                                                     {0.0f, 0.05f, 0.15f, 1.0f}));
    resources.Register(kEnemyMaterial, BodyMaterial(kEnemyMaterial, {0.9f, 0.25f, 0.2f, 1.0f},
                                                    {0.15f, 0.0f, 0.0f, 1.0f}));
    resources.Register(kWeaponMaterial, BodyMaterial(kWeaponMaterial, {0.8f, 0.8f, 0.85f, 1.0f},
                                                     {0.0f, 0.0f, 0.0f, 1.0f}));
    // The factory keeps a reference to the resources, which must therefore outlive it.
    resources.RegisterFactory("Units/Monster", [&resources] {
        return BuildUnit("Monster", kPlayerLayer, resources.Load<engine::Material>(kPlayerMaterial),
                         resources.Load<engine::Material>(kWeaponMaterial));
    });
    resources.RegisterFactory("Units/Enemy", [&resources] {
        return BuildUnit("Enemy", kEnemyLayer, resources.Load<engine::Material>(kEnemyMaterial),
                         resources.Load<engine::Material>(kWeaponMaterial));
    });
}

}  // namespace content
