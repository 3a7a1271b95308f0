/*
 * Describes a humanoid body as a table of parts and builds it as a tree of scene objects. Each
 * part becomes a pivot object, where its joint turns, with a child that carries the scaled mesh.
 * Indices into the table, into the built parts and the parent numbers are the same, so a change in
 * the table's order has to update the parent numbers. The right forearm also gets a hand with one
 * slot for each weapon type and level.
 */
#include "content/units/unit_body.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/graphics/mesh_renderer.h"

namespace content {

namespace {

using engine::PrimitiveShape;

// A unit stands with its feet on its root's origin, facing +z; about 1.8 tall.
constexpr std::array<BodyPart, kBodyPartCount> kParts{{
    {"Hips",
     -1,
     {0.0f, 0.95f, 0.0f},
     PrimitiveShape::Box,
     {0.34f, 0.2f, 0.22f},
     {0, 0, 0},
     PartJoint::None},
    {"ThighL",
     0,
     {-0.1f, -0.06f, 0.0f},
     PrimitiveShape::Capsule,
     {0.15f, 0.23f, 0.15f},
     {0.0f, -0.21f, 0.0f},
     PartJoint::ConeTwist},
    {"ShinL",
     1,
     {0.0f, -0.44f, 0.0f},
     PrimitiveShape::Capsule,
     {0.13f, 0.23f, 0.13f},
     {0.0f, -0.21f, 0.0f},
     PartJoint::Hinge},
    {"ThighR",
     0,
     {0.1f, -0.06f, 0.0f},
     PrimitiveShape::Capsule,
     {0.15f, 0.23f, 0.15f},
     {0.0f, -0.21f, 0.0f},
     PartJoint::ConeTwist},
    {"ShinR",
     3,
     {0.0f, -0.44f, 0.0f},
     PrimitiveShape::Capsule,
     {0.13f, 0.23f, 0.13f},
     {0.0f, -0.21f, 0.0f},
     PartJoint::Hinge},
    {"Torso",
     0,
     {0.0f, 0.1f, 0.0f},
     PrimitiveShape::Box,
     {0.4f, 0.5f, 0.24f},
     {0.0f, 0.25f, 0.0f},
     PartJoint::ConeTwist},
    {"Head",
     5,
     {0.0f, 0.53f, 0.0f},
     PrimitiveShape::Sphere,
     {0.3f, 0.3f, 0.3f},
     {0.0f, 0.16f, 0.0f},
     PartJoint::ConeTwist},
    {"UpperArmL",
     5,
     {-0.27f, 0.46f, 0.0f},
     PrimitiveShape::Capsule,
     {0.12f, 0.17f, 0.12f},
     {0.0f, -0.15f, 0.0f},
     PartJoint::ConeTwist},
    {"ForearmL",
     7,
     {0.0f, -0.31f, 0.0f},
     PrimitiveShape::Capsule,
     {0.11f, 0.16f, 0.11f},
     {0.0f, -0.14f, 0.0f},
     PartJoint::Hinge},
    {"UpperArmR",
     5,
     {0.27f, 0.46f, 0.0f},
     PrimitiveShape::Capsule,
     {0.12f, 0.17f, 0.12f},
     {0.0f, -0.15f, 0.0f},
     PartJoint::ConeTwist},
    {"ForearmR",
     9,
     {0.0f, -0.31f, 0.0f},
     PrimitiveShape::Capsule,
     {0.11f, 0.16f, 0.11f},
     {0.0f, -0.14f, 0.0f},
     PartJoint::Hinge},
}};

// In the forearm's space, whose pivot is the elbow, so the hand lies 0.29 below it when the arm
// hangs down.
constexpr glm::vec3 kHandPivot{0.0f, -0.29f, 0.0f};

// The slots come in a fixed order, melee from level 1 upwards and then range. They point to
// objects owned by the scene tree and are valid as long as the hand's children are.
std::vector<WeaponSlot> BuildWeaponSlots(engine::SceneObject& hand) {
    std::vector<WeaponSlot> slots;
    for (EWeaponType type : {EWeaponType::melee, EWeaponType::range}) {
        const bool melee = type == EWeaponType::melee;
        for (int level = 1; level <= kHighestWeaponLevel; ++level) {
            engine::SceneObject& model =
                hand.CreateChild((melee ? "Melee " : "Range ") + std::to_string(level));
            // Grows by 0.06 a level, and a range weapon has 0.7 of the melee length: level 1 gives
            // 0.46 and 0.322.
            const float length = (0.4f + 0.06f * static_cast<float>(level)) * (melee ? 1.0f : 0.7f);
            // Along the forearm, out of the fist: the model's forward is the forearm's down.
            engine::Transform& tr = model.GetTransform();
            // A quarter turn about x takes the model's +z to the hand's -y.
            tr.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            // Half the length moves the model's near end to the hand, and 0.06 pulls it back into
            // the fist. For a length of 0.46 the centre is at -0.17, so the weapon runs from 0.06
            // to -0.40.
            tr.SetLocalPosition({0.0f, -0.5f * length + 0.06f, 0.0f});
            tr.SetLocalScale(melee ? glm::vec3(0.08f, 0.08f, length)
                                   : glm::vec3(0.14f, 0.14f, length));
            engine::SceneObject& firePoint = model.CreateChild("FirePoint");
            // Measured in the model's scaled space, so 0.5 is half the length at any level, which
            // is the far tip.
            firePoint.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
            slots.push_back({&model, &firePoint, type, level});
        }
    }
    return slots;
}

}  // namespace

const std::array<BodyPart, kBodyPartCount>& BodyParts() {
    return kParts;
}

// Compares the characters and not the pointers, so `name` need not be a literal from the table,
// but it must not be null. An unknown name is a programming error and throws.
std::size_t BodyPartIndex(const char* name) {
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        if (std::string_view(kParts[i].name) == name) {
            return i;
        }
    }
    throw std::logic_error(std::string("no body part \"") + name + "\"");
}

std::string BodyPartPath(std::size_t index) {
    // The checked access throws for an index outside the table, which makes the unchecked one
    // below valid.
    std::string path = kParts.at(index).name;
    // Walks up to the part whose parent is -1, putting each name in front. ForearmL goes through
    // parts 7, 5 and 0 and gives "Hips/Torso/UpperArmL/ForearmL", a path relative to the body
    // object.
    for (int parent = kParts[index].parent; parent >= 0; parent = kParts[parent].parent) {
        path = std::string(kParts[parent].name) + "/" + path;
    }
    return path;
}

BuiltBody BuildBody(engine::SceneObject& body, engine::Material* material) {
    BuiltBody built;
    for (const BodyPart& part : kParts) {
        // Works because a parent stands before its children in the table, so its pivot has already
        // been built. A part listed before its parent would read past the end of the vector.
        engine::SceneObject& parent = part.parent < 0 ? body : *built.parts[part.parent];
        engine::SceneObject& pivot = parent.CreateChild(part.name);
        pivot.SetLayer(body.Layer());
        // Relative to the parent's pivot, so offsets add up: the knee of ShinL is at 0.95 - 0.06 -
        // 0.44 = 0.45 above the body's origin.
        pivot.GetTransform().SetLocalPosition(part.pivot);
        // The scale goes on this child and not on the pivot, as it would otherwise stretch the
        // limbs below.
        engine::SceneObject& mesh = pivot.CreateChild("Mesh");
        mesh.SetLayer(body.Layer());
        mesh.GetTransform().SetLocalPosition(part.centre);
        mesh.GetTransform().SetLocalScale(part.size);
        mesh.AddComponent<engine::MeshRenderer>(part.shape).SetSharedMaterial(material);
        built.parts.push_back(&pivot);
    }
    // Looked up by name, so the weapon hand stays on the right arm if the table is reordered.
    engine::SceneObject& hand = built.parts[BodyPartIndex("ForearmR")]->CreateChild("Hand");
    hand.GetTransform().SetLocalPosition(kHandPivot);
    built.weaponSlots = BuildWeaponSlots(hand);
    return built;
}

}  // namespace content
