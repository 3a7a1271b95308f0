#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/config/enums.h"
#include "content/units/unit_templates.h"
#include "engine/graphics/primitive_mesh.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace content {

// How a body part is held to its parent part in a ragdoll.
enum class PartJoint { None, Hinge, ConeTwist };

// One part of a unit's body: a pivot object at its joint with the parent part, and a "Mesh"
// child that draws it (so the mesh's size never scales the parts below).
struct BodyPart {
    const char* name;
    // The parent part's index, or -1 for a child of the body's root.
    int parent;
    // Where the pivot sits in the parent part.
    glm::vec3 pivot;
    engine::PrimitiveShape shape;
    // The mesh's size and its centre from the pivot.
    glm::vec3 size;
    glm::vec3 centre;
    PartJoint joint;
};

inline constexpr std::size_t kBodyPartCount = 11;
// Hips, thighs and shins, torso, head, upper arms and forearms; in the order of the hierarchy
// (parents before children, depth first), which is the order a unit's and a ragdoll's body
// transforms pair up in.
const std::array<BodyPart, kBodyPartCount>& BodyParts();

// The index of the part of that name; throws std::logic_error for an unknown name.
std::size_t BodyPartIndex(const char* name);
// "Hips/Torso/UpperArmR" for a part: its path below the body's root.
std::string BodyPartPath(std::size_t index);

// One weapon slot in the right hand ("ForearmR/Hand"): "Melee 1" .. "Range 8", each placed and
// sized for its weapon, pointing along the forearm, with a "FirePoint" child at its tip. A
// unit's slots carry its weapon models; a ragdoll's stay empty, so that both bodies have the
// same transforms in the same order.
struct WeaponSlot {
    engine::SceneObject* model;
    engine::SceneObject* firePoint;
    EWeaponType type;
    int level;
};

struct BuiltBody {
    // In BodyParts() order.
    std::vector<engine::SceneObject*> parts;
    std::vector<WeaponSlot> weaponSlots;
};

// Builds the parts below `body` (the body's root), their meshes drawn in `material`, and the
// empty weapon slots.
BuiltBody BuildBody(engine::SceneObject& body, engine::Material* material);

}  // namespace content
