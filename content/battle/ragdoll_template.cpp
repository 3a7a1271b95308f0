/*
 * Builds a jointed physics body from the same part list that shapes a unit's body. BuildBody
 * creates the visible parts, then BuildRagdoll walks them in order and gives each a rigid body, a
 * mass, a collider and, where it has a parent, a joint. This relies on the built parts and
 * BodyParts() sharing one order, and on each parent standing before its children, because a joint
 * connects to a body made earlier in the loop.
 */
#include "content/battle/ragdoll_template.h"

#include <memory>
#include <string>

#include "common/u/u.h"
#include "content/units/unit_body.h"
#include "content/units/unit_templates.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "gameplay/battle/c_ragdoll.h"

namespace content {

namespace {

// Shared by the registration and by the factory's load, which must use the same path.
constexpr const char* kRagdollMaterial = "Materials/Ragdoll";

// Treats the part's size as the scale of its primitive mesh and derives the collider's dimensions
// from that, offset by the part's centre.
void AddCollider(engine::SceneObject& part, const BodyPart& shape) {
    switch (shape.shape) {
        case engine::PrimitiveShape::Sphere: {
            auto& sphere = part.AddComponent<engine::physics::SphereCollider>();
            sphere.SetCenter(shape.centre);
            // Only x is read, so a sphere part is taken to be equally wide on every axis; a size
            // of 0.4 gives a radius of 0.2.
            sphere.SetRadius(0.5f * shape.size.x);
            return;
        }
        case engine::PrimitiveShape::Capsule: {
            // The capsule mesh is 2 high and 1 wide before its scale.
            auto& capsule = part.AddComponent<engine::physics::CapsuleCollider>();
            capsule.SetCenter(shape.centre);
            capsule.SetRadius(0.5f * shape.size.x);
            // A size of {0.2, 0.3, 0.2} gives a radius of 0.1 and a height of 0.6.
            capsule.SetHeight(2.0f * shape.size.y);
            return;
        }
        // Takes boxes and every shape not handled above.
        default: {
            auto& box = part.AddComponent<engine::physics::BoxCollider>();
            box.SetCenter(shape.centre);
            box.SetSize(shape.size);
            return;
        }
    }
}

// Spans in degrees: the hips and shoulders swing wide, the waist and neck a little.
void AddJoint(engine::SceneObject& part, const BodyPart& shape,
              engine::physics::RigidBody& parent) {
    // The name selects the cone's axis and spans below, so renaming a part in the body list can
    // change how its joint moves.
    const std::string name = shape.name;
    if (shape.joint == PartJoint::Hinge) {
        auto& hinge = part.AddComponent<engine::physics::HingeJoint>();
        hinge.SetConnectedBody(&parent);
        hinge.SetConnectedAnchor(shape.pivot);
        hinge.SetAxis({1.0f, 0.0f, 0.0f});
        // The same range both ways serves joints that bend forwards and joints that bend
        // backwards, and stops short of a full fold.
        hinge.SetLimits(true, -150.0f, 150.0f);
        return;
    }
    auto& cone = part.AddComponent<engine::physics::ConeTwistJoint>();
    cone.SetConnectedBody(&parent);
    cone.SetConnectedAnchor(shape.pivot);
    // These two parts rise from their joint while the others hang from it, so the axis is flipped
    // to run along the part.
    const bool upwards = name == "Torso" || name == "Head";
    cone.SetAxis(upwards ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, -1.0f, 0.0f));
    if (upwards) {
        cone.SetSpans(30.0f, 30.0f, 20.0f);
    } else if (name.starts_with("Thigh")) {
        cone.SetSpans(60.0f, 45.0f, 20.0f);
    } else {
        // The fallback for every cone joint not matched by name above, so a newly added part gets
        // these wide spans.
        cone.SetSpans(80.0f, 80.0f, 30.0f);
    }
}

// The trunk outweighs the limbs: 3 for the torso and 2 for the hips against 1 for any other part,
// including one with an unknown name.
float MassOf(const BodyPart& part) {
    const std::string name = part.name;
    if (name == "Torso") {
        return 3.0f;
    }
    return name == "Hips" ? 2.0f : 1.0f;
}

std::unique_ptr<engine::Template> BuildRagdoll(engine::Material* material) {
    auto ragdoll = std::make_unique<engine::Template>("Ragdoll");
    engine::SceneObject& root = ragdoll->Root();
    root.SetLayer(kRagdollLayer);
    engine::SceneObject& body = root.CreateChild("Body");
    body.SetLayer(kRagdollLayer);
    const BuiltBody built = BuildBody(body, material);

    std::vector<engine::physics::RigidBody*> bodies;
    for (std::size_t i = 0; i < built.parts.size(); ++i) {
        engine::SceneObject& part = *built.parts[i];
        const BodyPart& shape = BodyParts()[i];
        auto& rigid = part.AddComponent<engine::physics::RigidBody>();
        // Kinematic until the fall, or the parts would drop between the copy and the pose.
        rigid.SetKinematic(true);
        rigid.SetMass(MassOf(shape));
        rigid.SetDrag(0.05f);
        rigid.SetAngularDrag(0.3f);
        AddCollider(part, shape);
        // Added for every part, jointed or not, so that an index in `bodies` equals the part's
        // index.
        bodies.push_back(&rigid);
        // A negative parent marks the part the others hang from, which gets no joint. Otherwise
        // the parent's index must be below `i`: part 3 with parent 1 uses the body added two
        // rounds earlier.
        if (shape.parent >= 0) {
            AddJoint(part, shape, *bodies[static_cast<std::size_t>(shape.parent)]);
        }
    }

    auto& component = root.AddComponent<CRagdoll>();
    component.bodyTr = &body.GetTransform();
    component.explodeOnAwake = true;
    component.Force = {20.0f, 30.0f};
    component.corpseFadeDelay = 1.5f;
    component.corpseFadeVariance = 0.5f;
    component.corpseMoveYDuration = 1.0f;
    return ragdoll;
}

}  // namespace

void RegisterRagdollTemplate(engine::Resources& resources) {
    // Registered at once rather than inside the factory, so it is there whenever the template is
    // first built.
    auto material = std::make_unique<engine::Material>(kRagdollMaterial);
    // The grey a dead unit turns.
    material->SetColor(U::ShaderInt::BaseColor, {0.35f, 0.35f, 0.35f, 1.0f});
    // Black emission, so the parts add no glow to the grey.
    material->SetColor(U::ShaderInt::EmissionColor, {0.0f, 0.0f, 0.0f, 1.0f});
    resources.Register(kRagdollMaterial, std::move(material));
    resources.RegisterFactory("Units/Ragdoll", [&resources] {
        return BuildRagdoll(resources.Load<engine::Material>(kRagdollMaterial));
    });
}

}  // namespace content
