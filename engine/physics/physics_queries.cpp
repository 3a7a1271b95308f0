// Ray casts and overlaps against the colliders of the world.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/bullet_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine::physics {

namespace {

// Far enough for any level, near enough for the broadphase's arithmetic.
constexpr float kLongestRay = 1.0e5f;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Reads only the proxy's group and not its filter mask, so the caller's layers alone decide what a
// query sees. The cast turns the highest layer into an ordinary bit, since Bullet keeps the group
// as a signed int.
bool OnMask(const btBroadphaseProxy* proxy, std::uint32_t mask) {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
}

// The nearest hit on the mask's layers, passing over colliders that hold the ray's origin.
class NearestRayHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestRayHit(const btVector3& origin, std::uint32_t mask) : origin_(origin), mask_(mask) {
        // Makes Bullet test convex shapes with its GJK cast in place of the default sub-simplex
        // cast.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return OnMask(proxy, mask_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a hit inside a compound, Bullet passes the child's index in the triangle field; -1
        // marks a hit that came without shape info.
        const int child =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOfHit(*result.m_collisionObject, child);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so what
        // lies behind it can still be found.
        if (collider == nullptr) {
            return m_closestHitFraction;
        }
        const detail::ColliderState* state = PhysicsWorldAccess::State(*collider);
        // The origin test has to happen during the cast: once such a hit were accepted, it would
        // cut the ray short and hide the colliders beyond.
        if (state == nullptr || ColliderContains(*state, origin_)) {
            return m_closestHitFraction;
        }
        // Lowering the fraction makes Bullet drop candidates farther than this hit, which leaves
        // the nearest one at the end. Collider and normal are stored along with it so that they
        // describe the same hit.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider_ = collider;
        // A normal given in the object's own space is only rotated; the translation must not touch
        // a direction.
        normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* HitCollider() const { return collider_; }
    const btVector3& Normal() const { return normal_; }

private:
    btVector3 origin_;
    std::uint32_t mask_;
    Collider* collider_ = nullptr;
    btVector3 normal_{0.0f, 0.0f, 0.0f};
};

// Every collider on the mask's layers that a query shape touches, each once.
class TouchedColliders final : public btCollisionWorld::ContactResultCallback {
public:
    TouchedColliders(const btCollisionObject& query, std::uint32_t mask,
                     std::vector<Collider*>& results)
        : query_(query), mask_(mask), results_(results) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return OnMask(proxy, mask_); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int, const btCollisionObjectWrapper* second, int, int) override {
        // Bullet can report points for pairs that are close but still apart. A positive distance
        // is a gap; exactly 0 counts as touching.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The query object may come as either side of the pair.
        const btCollisionObjectWrapper* other =
            first->getCollisionObject() == &query_ ? second : first;
        auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        // One collider can yield several contact points, hence the search before adding.
        if (collider != nullptr &&
            std::find(results_.begin(), results_.end(), collider) == results_.end()) {
            results_.push_back(collider);
        }
        return 0.0f;
    }

private:
    const btCollisionObject& query_;
    std::uint32_t mask_;
    std::vector<Collider*>& results_;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, std::uint32_t layerMask) {
    const float length = glm::length(direction);
    // Written as !(length > 0) so that a NaN length is refused too. An infinite distance passes,
    // and the cap below makes it finite.
    if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || std::isnan(maxDistance) ||
        maxDistance < 0.0f) {
        runtime_.Log().Error(
            "PhysicsWorld.Raycast: the origin and direction must be finite, the direction not "
            "zero and the distance not negative");
        return std::nullopt;
    }
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(origin);
    // Dividing by the length makes the reach independent of it: direction (0, 0, 2) with
    // maxDistance 50 ends 50 units along z, not 100.
    const btVector3 to = ToBt(origin + direction / length * reach);
    NearestRayHit callback(from, layerMask);
    impl_->world.rayTest(from, to, callback);
    if (callback.HitCollider() == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit;
    // The fraction runs from 0 at the origin to 1 at the ray's end, so 0.2 on a reach of 50 is a
    // distance of 10.
    const float fraction = callback.m_closestHitFraction;
    hit.point = ToGlm(from.lerp(to, fraction));
    hit.normal = ToGlm(callback.Normal().normalized());
    hit.distance = fraction * reach;
    hit.collider = callback.HitCollider();
    return hit;
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                                std::uint32_t layerMask) {
    // Cleared before the checks, so a refused call leaves an empty list and not the previous
    // answer.
    results.clear();
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        runtime_.Log().Error(
            "PhysicsWorld.OverlapSphere: the centre must be finite and the radius finite and not "
            "negative");
        return 0;
    }
    btSphereShape sphere(radius);
    // The sphere and its object live on the stack for this call and are never added to the world.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    TouchedColliders callback(query, layerMask, results);
    impl_->world.contactTest(&query, callback);
    return static_cast<int>(results.size());
}

}  // namespace engine::physics
