/*
 * Builds the projectile template on demand: registering stores only a factory, and BuildBullet
 * runs when that factory is called. One template carries the models of all projectile kinds side
 * by side, and CBullet is handed pointers to them. The materials are looked up or created first,
 * because each renderer receives its material as its model is made. The registry owns those
 * materials, while the scene objects belong to the returned template.
 */
#include "content/battle/bullet_template.h"

#include <memory>
#include <string>

#include "common/u/u.h"
#include "content/units/unit_templates.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/physics/collider.h"
#include "gameplay/battle/c_bullet.h"

namespace content {

namespace {

// Each segment is a child object with its own renderer, so raising this adds that many objects to
// every projectile.
constexpr int kTrailSegments = 6;

// Checks the path before creating anything, so a second build reuses the registered material. If
// the path is already taken, `base` and `emission` have no effect.
engine::Material* ColourMaterial(engine::Resources& resources, const std::string& path,
                                 engine::Color base, engine::Color emission) {
    if (!resources.Has(path)) {
        auto material = std::make_unique<engine::Material>(path);
        material->SetColor(U::ShaderInt::BaseColor, base);
        material->SetColor(U::ShaderInt::EmissionColor, emission);
        resources.Register(path, std::move(material));
    }
    return resources.Load<engine::Material>(path);
}

// The child takes its layer from the parent as it is now, so the parent's layer must be set before
// this call. A model placed under another model also inherits that one's scale and rotation.
engine::SceneObject& Model(engine::SceneObject& parent, const char* name,
                           engine::PrimitiveShape shape, glm::vec3 scale,
                           engine::Material* material, glm::vec3 euler = {}) {
    engine::SceneObject& model = parent.CreateChild(name);
    model.SetLayer(parent.Layer());
    model.GetTransform().SetLocalScale(scale);
    model.GetTransform().SetLocalEulerAngles(euler);
    model.AddComponent<engine::MeshRenderer>(shape).SetSharedMaterial(material);
    return model;
}

std::unique_ptr<engine::Template> BuildBullet(engine::Resources& resources) {
    engine::Material* wood = ColourMaterial(resources, "Materials/ProjectileArrow",
                                            {0.85f, 0.75f, 0.55f, 1.0f}, {0.1f, 0.08f, 0.0f, 1.0f});
    engine::Material* brass = ColourMaterial(resources, "Materials/ProjectileBullet",
                                             {1.0f, 0.85f, 0.2f, 1.0f}, {0.5f, 0.35f, 0.0f, 1.0f});
    engine::Material* steel = ColourMaterial(resources, "Materials/ProjectileChakram",
                                             {0.75f, 0.9f, 1.0f, 1.0f}, {0.1f, 0.3f, 0.4f, 1.0f});
    engine::Material* red = ColourMaterial(resources, "Materials/ProjectileRocket",
                                           {0.95f, 0.3f, 0.15f, 1.0f}, {0.4f, 0.05f, 0.0f, 1.0f});
    engine::Material* trail = ColourMaterial(resources, "Materials/ProjectileTrail",
                                             {1.0f, 1.0f, 0.9f, 1.0f}, {0.6f, 0.6f, 0.5f, 1.0f});

    auto bullet = std::make_unique<engine::Template>("Bullet");
    engine::SceneObject& root = bullet->Root();
    root.SetLayer(kBulletLayer);
    root.SetTag(std::string(U::Tags::bullet));
    // Nothing reacts to a projectile's touch and its layer collides with nothing, so its
    // collider is left switched off: a projectile shot again then re-enters no physics world.
    auto& collider = root.AddComponent<engine::physics::SphereCollider>();
    collider.SetRadius(0.1f);
    collider.SetEnabled(false);
    auto& component = root.AddComponent<CBullet>();

    // Each model points along +z, the way the projectile flies.
    engine::SceneObject& arrow =
        Model(root, "Arrow", engine::PrimitiveShape::Box, {0.07f, 0.07f, 0.9f}, wood);
    // Sizes here multiply with the shaft's scale: the head is 3.0 * 0.07 = 0.21 wide and 0.15 *
    // 0.9 = 0.135 long, and its offset of 0.5 * 0.9 = 0.45 puts it at the shaft's front end.
    Model(arrow, "Head", engine::PrimitiveShape::Box, {3.0f, 3.0f, 0.15f}, red)
        .GetTransform()
        .SetLocalPosition({0.0f, 0.0f, 0.5f});
    engine::SceneObject& round =
        Model(root, "Bullet", engine::PrimitiveShape::Sphere, {0.24f, 0.24f, 0.36f}, brass);
    // This pivot has no mesh and keeps unit scale, so turning it leaves the disc's own scale
    // alone. It does not go through Model, so its layer is set by hand.
    engine::SceneObject& spin = root.CreateChild("ChakramSpin");
    spin.SetLayer(kBulletLayer);
    engine::SceneObject& chakram =
        Model(spin, "Chakram", engine::PrimitiveShape::Cylinder, {0.7f, 0.05f, 0.7f}, steel);
    // A capsule is long in y, so the turn of 90 degrees about x lays it along z.
    engine::SceneObject& rocket = Model(root, "Rocket", engine::PrimitiveShape::Capsule,
                                        {0.24f, 0.4f, 0.24f}, red, {90.0f, 0.0f, 0.0f});
    // In the rocket's turned space local +y is the flight direction. The offset is 0.85 * 0.4 =
    // 0.34, so the nose reaches just past the capsule's tip at 0.4.
    Model(rocket, "Nose", engine::PrimitiveShape::Sphere, {1.1f, 0.4f, 1.1f}, brass)
        .GetTransform()
        .SetLocalPosition({0.0f, 0.85f, 0.0f});
    // An object without a renderer, so the kind that shows nothing still has a valid entry in the
    // list.
    engine::SceneObject& none = root.CreateChild("None");
    component.projectileView = {&arrow, &round, &chakram, &rocket, &none};

    std::vector<engine::Ref<engine::Transform>> segments;
    for (int i = 0; i < kTrailSegments; ++i) {
        // The temporary string lives until the end of the whole expression, so the pointer from
        // c_str() stays valid while Model runs.
        segments.emplace_back(&Model(root, ("Trail " + std::to_string(i)).c_str(),
                                     engine::PrimitiveShape::Box, glm::vec3(0.14f), trail)
                                   .GetTransform());
    }
    root.AddComponent<engine::TrailRenderer>().SetSegments(std::move(segments));
    return bullet;
}

}  // namespace

void RegisterBulletTemplate(engine::Resources& resources) {
    resources.RegisterFactory("Bullets/Bullet", [&resources] { return BuildBullet(resources); });
}

}  // namespace content
