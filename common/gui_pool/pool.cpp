/*
 * Moves instances between a free and a spawned list, both made of weak handles. Spawn takes from
 * the back of the free list and allocates one instance when it is empty; Unspawn resets the
 * instance, switches it off and puts it back. Handles of objects destroyed elsewhere are cleared
 * only when Spawn or Unspawn next works on that list.
 */
#include "common/gui_pool/pool.h"

#include <algorithm>

#include "common/log/vessmark_log.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Common::GuiPooling {

namespace {

bool Holds(const std::vector<engine::Ref<engine::SceneObject>>& list,
           const engine::SceneObject& instance) {
    return std::any_of(list.begin(), list.end(),
                       [&instance](const auto& held) { return held.Get() == &instance; });
}

// Dead handles can linger between clean-ups, so the list's size would count too many: three
// handles with one object destroyed give 2.
int CountLive(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& held) { return bool(held); }));
}

}  // namespace

Pool::Pool(const engine::SceneObject& templateRoot, engine::Transform& parent)
    : _template(&templateRoot), _parent(&parent) {}

void Pool::ResetLocalPose(engine::Transform& transform) {
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalEulerAngles({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
}

void Pool::Allocate(int count) {
    // Template and parent are tested on each round, so the loop can stop early or make nothing
    // when either is gone. A count of zero or less also makes nothing.
    for (int i = 0; i < count && _template && _parent; ++i) {
        engine::SceneObject& instance =
            engine::Runtime::Current()->Instantiate(*_template, &_parent->Owner());
        ResetLocalPose(instance.GetTransform());
        instance.SetActive(false);
        // The mark holds this weakly, so it expires with the pool instead of keeping a dangling
        // pointer reachable.
        instance.AddComponent<PoolComponent>().pool_ = self_;
        _freeObjects.emplace_back(instance);
    }
}

engine::SceneObject& Pool::Spawn() {
    std::erase_if(_freeObjects, [](const auto& held) { return !held; });
    if (_freeObjects.empty()) {
        Allocate(1);
    }
    // Still empty after Allocate(1) means that the template or the parent no longer exists.
    if (_freeObjects.empty()) {
        throw std::logic_error("a GUI item pool whose template or parent is gone cannot spawn");
    }
    engine::SceneObject& instance = *_freeObjects.back();
    _freeObjects.pop_back();
    instance.SetActive(true);
    _spawnedObjects.emplace_back(instance);
    return instance;
}

void Pool::PlaceUnder(engine::SceneObject& instance, engine::Transform& parent, bool saveOffests) {
    instance.SetParent(&parent.Owner(), true);
    // Reset after the move, because a local pose is relative to the new parent.
    ResetLocalPose(instance.GetTransform());
    if (!saveOffests || !_template) {
        return;
    }
    const auto* from = engine::ui::AsRect(&_template->GetTransform());
    auto* to = engine::ui::AsRect(&instance.GetTransform());
    // Offsets exist only on rectangle transforms, so both sides must be one. They are copied after
    // the pose reset so that the template's values are the last ones written.
    if (from != nullptr && to != nullptr) {
        to->SetOffsetMin(from->OffsetMin());
        to->SetOffsetMax(from->OffsetMax());
    }
}

void Pool::Unspawn(engine::SceneObject& instance) {
    std::erase_if(_spawnedObjects, [](const auto& held) { return !held; });
    auto spawned = std::find_if(_spawnedObjects.begin(), _spawnedObjects.end(),
                                [&instance](const auto& held) { return held.Get() == &instance; });
    // Also reached when an instance is returned twice: the first call took it off the spawned
    // list, so the second changes nothing.
    if (spawned == _spawnedObjects.end()) {
        VessmarkLog::LogError("Trying to unspawn object from another pool");
        return;
    }
    _spawnedObjects.erase(spawned);
    // Without a parent the instance stays where it is in the hierarchy, but it is still reset,
    // switched off and kept for reuse.
    if (_parent) {
        instance.SetParent(&_parent->Owner(), true);
    }
    ResetLocalPose(instance.GetTransform());
    instance.SetActive(false);
    if (!Holds(_freeObjects, instance)) {
        _freeObjects.emplace_back(instance);
    }
}

int Pool::FreeCount() const {
    return CountLive(_freeObjects);
}

int Pool::SpawnedCount() const {
    return CountLive(_spawnedObjects);
}

Pool* PoolComponent::OwnerPool() const {
    const std::shared_ptr<Pool*> pool = pool_.lock();
    return pool ? *pool : nullptr;
}

void PoolComponent::Unspawn() {
    if (Pool* pool = OwnerPool()) {
        pool->Unspawn(Owner());
    } else {
        OwningRuntime().Destroy(Owner());
    }
}

}  // namespace Vessmark::Common::GuiPooling
