#pragma once

#include "engine/core/property_access.h"

// The animatable properties of a Transform; rotations travel as quaternions, Euler angles (in
// degrees) as plain vectors.
namespace engine::transform_properties {

extern const PropertyAccess kPosition;
extern const PropertyAccess kLocalPosition;
extern const PropertyAccess kLocalScale;
extern const PropertyAccess kRotation;
extern const PropertyAccess kLocalRotation;
extern const PropertyAccess kEulerAngles;
extern const PropertyAccess kLocalEulerAngles;

}  // namespace engine::transform_properties
