/*
 * Ties one owned Bullet collision object to its membership in a dynamics world. Construction
 * inserts it, and Release takes it out before freeing it, since the world holds only a raw
 * pointer. The inWorld_ flag lets a repeated Remove return at once.
 */
#include "engine/physics/bullet_world.h"

namespace engine::physics {

WorldObject::WorldObject(btDiscreteDynamicsWorld& world, std::unique_ptr<btCollisionObject> object,
                         int group, int mask)
    : world_(&world), object_(std::move(object)) {
    Insert(group, mask);
}

WorldObject& WorldObject::operator=(WorldObject&& other) noexcept {
    if (this != &other) {
        Release();
        world_ = other.world_;
        object_ = std::move(other.object_);
        inWorld_ = other.inWorld_;
        other.world_ = nullptr;
        // With the flag cleared, Remove on the moved-from object returns before it would use the
        // null world_.
        other.inWorld_ = false;
    }
    return *this;
}

void WorldObject::Insert(int group, int mask) {
    if (btRigidBody* body = Body()) {
        world_->addRigidBody(body, group, mask);
    } else {
        world_->addCollisionObject(object_.get(), group, mask);
    }
    inWorld_ = true;
}

void WorldObject::Remove() {
    if (!inWorld_) {
        return;
    }
    if (btRigidBody* body = Body()) {
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(object_.get());
    }
    inWorld_ = false;
}

void WorldObject::Reinsert(int group, int mask) {
    if (object_ == nullptr) {
        return;
    }
    // Bullet takes group and mask when an object is added, so new values need a removal first.
    Remove();
    Insert(group, mask);
}

void WorldObject::Release() {
    Remove();
    object_.reset();
    world_ = nullptr;
}

}  // namespace engine::physics
