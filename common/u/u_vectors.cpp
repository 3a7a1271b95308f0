/*
 * Vector geometry for angles, projections, stepwise movement and the two cheaper sight checks.
 * Directions are normalised where the result depends on it, and a zero direction gives a neutral
 * result instead of NaN. Angles are in degrees, and one helper serves both the signed angle and
 * the view cone.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "common/u/safe_normalize.h"
#include "common/u/u.h"
#include "engine/core/transform.h"

namespace {

glm::vec3 UnitDirection(glm::vec3 direction) {
    // A direction already of unit length passes through untouched, which spares it a square root
    // and further rounding.
    return glm::dot(direction, direction) == 1.0f ? direction
                                                  : u_detail::NormalizedOrZero(direction);
}

// The unsigned angle in degrees; 0 when either vector is (nearly) zero.
float UnsignedAngle(glm::vec3 from, glm::vec3 to) {
    // One root over the product of squared lengths equals the product of the two lengths.
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace

float U::GetAngle(glm::vec3 vector1, glm::vec3 vector2, glm::vec3 planeNormal) {
    // The sign tells on which side of vector1 the other lies, seen along the normal: from x to y
    // about z is 90, from y to x is -90. A side of exactly zero counts as positive, so opposite
    // vectors give 180.
    const float side = glm::dot(planeNormal, glm::cross(vector1, vector2));
    return UnsignedAngle(vector1, vector2) * (side >= 0.0f ? 1.0f : -1.0f);
}

float U::GetDotProduct(glm::vec3 vector, glm::vec3 direction) {
    return glm::dot(vector, UnitDirection(direction));
}

glm::vec3 U::RemoveDotVector(glm::vec3 vector, glm::vec3 direction) {
    const glm::vec3 d = UnitDirection(direction);
    // Removes the part along the direction: (3, 4, 0) against (0, 2, 0) leaves (3, 0, 0).
    // ExtractDotVector returns the other part, (0, 4, 0), and the two add up to the input.
    return vector - d * glm::dot(vector, d);
}

glm::vec3 U::ExtractDotVector(glm::vec3 vector, glm::vec3 direction) {
    const glm::vec3 d = UnitDirection(direction);
    return d * glm::dot(vector, d);
}

glm::vec3 U::RotateVectorOntoPlane(glm::vec3 vector, glm::vec3 planeNormal, glm::vec3 upDirection) {
    const glm::vec3 from = u_detail::NormalizedOrZero(upDirection);
    const glm::vec3 to = u_detail::NormalizedOrZero(planeNormal);
    // No rotation is defined from or to a zero vector, so the input is returned as it came.
    if (from == glm::vec3(0.0f) || to == glm::vec3(0.0f)) {
        return vector;
    }
    // glm::rotation expects unit vectors, hence the normalising above.
    return glm::rotation(from, to) * vector;
}

glm::vec3 U::ProjectPointOntoLine(glm::vec3 lineStartPosition, glm::vec3 lineDirection,
                                  glm::vec3 point) {
    // lineDirection must be of unit length; it is not normalised here, and its length would enter
    // the result twice.
    return lineStartPosition + lineDirection * glm::dot(lineDirection, point - lineStartPosition);
}

glm::vec3 U::IncrementVectorTowardTargetVector(glm::vec3 current, float speed, float deltaTime,
                                               glm::vec3 target) {
    const float maxStep = speed * deltaTime;
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // Snaps to the target when the step would reach it, so it never overshoots. At speed 4 and 0.5
    // s the step is 2: a distance of 1.5 arrives, one of 10 moves by 2. The zero test also
    // protects the division below, since a negative speed, which moves away, skips the second
    // condition.
    if (distance == 0.0f || (maxStep >= 0.0f && distance <= maxStep)) {
        return target;
    }
    return current + toTarget / distance * maxStep;
}

bool U::Vision::Angle(const engine::Transform& player, const engine::Transform& target,
                      float ActiveAng) {
    // Measured from the forward axis, so ActiveAng is half the cone: 45 accepts a cone 90 degrees
    // wide.
    return UnsignedAngle(player.Forward(), target.Position() - player.Position()) <= ActiveAng;
}

bool U::Vision::Distance(const engine::Transform& player, const engine::Transform& target, float,
                         float ActiveDis) {
    const glm::vec3 apart = target.Position() - player.Position();
    // Compares squares to avoid a root. The unnamed angle parameter plays no part.
    return glm::dot(apart, apart) <= ActiveDis * ActiveDis;
}
