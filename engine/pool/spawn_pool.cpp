/*
 * Moves instances between two sets of weak handles: spawned_ for those handed out and an entry's
 * kept list for those waiting. A spawn takes from kept before it instantiates, and a despawn moves
 * the handle back. The sets are tied by an entry's index in entries_, which stays valid because
 * entries are appended and not removed, whereas pointers into the vector last only until it grows.
 * Activation and deactivation run callbacks that may re-enter the pool, so the bookkeeping is done
 * around those calls with care. Spawning is refused until the pool's object has been created.
 */
#include "engine/pool/spawn_pool.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/pool/pool_registry.h"

namespace engine {

const std::string& SpawnPool::PoolName() const {
    // An empty poolName_ counts as unset, so setting an empty name brings the object's name back.
    return poolName_.empty() ? Owner().Name() : poolName_;
}

void SpawnPool::AddTemplate(const SceneObject& templateRoot, int preloadAmount) {
    const std::size_t index = EntryFor(templateRoot);
    // Requests do not add up: asking for 3 and then 5 gives 5, and a later 2 leaves it at 5.
    entries_[index].preloadAmount = std::max(entries_[index].preloadAmount, preloadAmount);
    // Before creation only the amount is recorded; OnObjectCreated makes the instances.
    if (created_) {
        Preload(index);
    }
}

void SpawnPool::OnObjectCreated() {
    // Set before preloading, so a template added by an instance's callback is preloaded at once;
    // when the loop reaches that entry, its count is normally met already.
    created_ = true;
    OwningRuntime().Service<PoolRegistry>().Add(*this);
    // By index: preloading runs instances' callbacks, which may add templates.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Preload(i);
    }
}

void SpawnPool::OnObjectDestroyed() {
    if (auto* registry = OwningRuntime().FindService<PoolRegistry>()) {
        registry->Remove(*this);
    }
}

void SpawnPool::Preload(std::size_t index) {
    // A handle of its own, since callbacks may reallocate entries_ or destroy the template; the
    // loop checks it again on each pass.
    const Ref<const SceneObject> templateRoot = entries_[index].templateRoot;
    // Instances already out count too: with an amount of 5, 2 out and 1 live in kept, two more are
    // made.
    while (templateRoot && InstanceCount(index) < entries_[index].preloadAmount) {
        SceneObject& instance = OwningRuntime().Instantiate(*templateRoot, &Owner());
        instance.SetActive(true);
        instance.SetActive(false);
        // The callbacks above may have destroyed the instance or grown the entry list.
        const Ref<SceneObject> kept(instance);
        // Without this stop, a template whose instances destroy themselves when activated would
        // loop for ever, as the count would never rise.
        if (!kept) {
            break;
        }
        entries_[index].kept.push_back(kept);
    }
}

int SpawnPool::InstanceCount(std::size_t index) const {
    const auto live = [](const Ref<SceneObject>& instance) { return bool(instance); };
    const TemplateEntry& entry = entries_[index];
    const auto out =
        std::count_if(spawned_.begin(), spawned_.end(),
                      [index](const SpawnedInstance& s) { return s.entry == index && s.instance; });
    return static_cast<int>(out + std::count_if(entry.kept.begin(), entry.kept.end(), live));
}

Transform* SpawnPool::Spawn(const SceneObject& templateRoot) {
    const Transform& pose = templateRoot.GetTransform();
    return Spawn(templateRoot, pose.Position(), pose.Rotation(), nullptr);
}

const char* SpawnPool::RefusalFor(const SceneObject& templateRoot, const Transform* parent) const {
    if (!created_ || !Owner().IsAlive()) {
        return "the pool is not running";
    }
    if (!templateRoot.IsAlive()) {
        return "the template is being destroyed";
    }
    // A null parent passes, because it stands for the pool's own object.
    if (parent != nullptr && (!parent->Owner().IsAlive() || parent->Owner().IsInTemplate())) {
        return "the parent is destroyed or part of a template";
    }
    return nullptr;
}

Transform* SpawnPool::Spawn(const SceneObject& templateRoot, glm::vec3 position, glm::quat rotation,
                            Transform* parent) {
    if (const char* refusal = RefusalFor(templateRoot, parent)) {
        OwningRuntime().Log().Error(fmt::format("Spawn pool \"{}\" did not spawn \"{}\": {}",
                                                PoolName(), templateRoot.Name(), refusal));
        return nullptr;
    }
    // Instances destroyed elsewhere (with their parent, say) are forgotten here as well as at a
    // despawn, so a template that is never despawned leaves no trail.
    std::erase_if(spawned_, [](const SpawnedInstance& s) { return !s.instance; });
    const std::size_t index = EntryFor(templateRoot);
    SceneObject* parentObject = parent != nullptr ? &parent->Owner() : &Owner();
    SceneObject* instance = TakeKept(entries_[index]);
    if (instance != nullptr) {
        // The parent is changed first, so that the pose set next holds under the new parent.
        instance->SetParent(parentObject, false);
        instance->GetTransform().SetPositionAndRotation(position, rotation);
    } else {
        instance = &OwningRuntime().Instantiate(templateRoot, position, rotation, parentObject);
    }
    // Recorded before activation, so a callback run by SetActive already finds the instance
    // spawned and can despawn it.
    spawned_.push_back({Ref<SceneObject>(instance), index});
    Transform& spawnedTransform = instance->GetTransform();
    instance->SetActive(true);
    return &spawnedTransform;
}

void SpawnPool::Despawn(Transform& instance) {
    auto spawned = FindSpawned(instance.Owner());
    if (spawned == spawned_.end()) {
        OwningRuntime().Log().Error(
            fmt::format("Spawn pool \"{}\" did not hand out \"{}\"; it was not despawned",
                        PoolName(), instance.Owner().Name()));
        return;
    }
    // Copied out first, because the erase invalidates the iterator.
    const std::size_t entry = spawned->entry;
    spawned_.erase(spawned);
    entries_[entry].kept.emplace_back(instance.Owner());
    // Comes after the move to kept, so callbacks run here see the instance as returned, and a
    // second despawn from them is refused.
    instance.Owner().SetActive(false);
}

bool SpawnPool::IsSpawned(const Transform& instance) const {
    return std::any_of(spawned_.begin(), spawned_.end(), [&instance](const SpawnedInstance& s) {
        // Handles of destroyed instances give null and so match nothing; no pruning is needed
        // here.
        return s.instance.Get() == &instance.Owner();
    });
}

const SceneObject* SpawnPool::FindTemplate(std::string_view name) const {
    for (const TemplateEntry& entry : entries_) {
        if (const SceneObject* root = entry.templateRoot.Get();
            root != nullptr && root->Name() == name) {
            return root;
        }
    }
    return nullptr;
}

int SpawnPool::SpawnedCount(const SceneObject& templateRoot) const {
    const TemplateEntry* entry = FindEntry(templateRoot);
    if (entry == nullptr) {
        return 0;
    }
    // The entry's offset in the vector is the index that spawned_ stores, so the third entry gives
    // 2.
    const std::size_t index = static_cast<std::size_t>(entry - entries_.data());
    return static_cast<int>(std::count_if(
        spawned_.begin(), spawned_.end(),
        [index](const SpawnedInstance& s) { return s.entry == index && s.instance; }));
}

int SpawnPool::DespawnedCount(const SceneObject& templateRoot) const {
    const TemplateEntry* entry = FindEntry(templateRoot);
    if (entry == nullptr) {
        return 0;
    }
    // Destroyed instances can linger in kept until TakeKept meets them, so the list's size could
    // be too high.
    return static_cast<int>(std::count_if(entry->kept.begin(), entry->kept.end(),
                                          [](const auto& kept) { return bool(kept); }));
}

const SpawnPool::TemplateEntry* SpawnPool::FindEntry(const SceneObject& templateRoot) const {
    for (const TemplateEntry& entry : entries_) {
        // Compares identity, not name. An entry whose template is gone gives null and cannot match
        // a new object.
        if (entry.templateRoot.Get() == &templateRoot) {
            return &entry;
        }
    }
    return nullptr;
}

SpawnPool::TemplateEntry* SpawnPool::FindEntry(const SceneObject& templateRoot) {
    return const_cast<TemplateEntry*>(std::as_const(*this).FindEntry(templateRoot));
}

std::size_t SpawnPool::EntryFor(const SceneObject& templateRoot) {
    if (const TemplateEntry* entry = FindEntry(templateRoot)) {
        return static_cast<std::size_t>(entry - entries_.data());
    }
    TemplateEntry& added = entries_.emplace_back();
    added.templateRoot = Ref<const SceneObject>(&templateRoot);
    return entries_.size() - 1;
}

SceneObject* SpawnPool::TakeKept(TemplateEntry& entry) {
    // Takes from the back, so the instance kept last is reused first and removal shifts nothing.
    while (!entry.kept.empty()) {
        SceneObject* kept = entry.kept.back().Get();
        entry.kept.pop_back();
        if (kept != nullptr) {
            return kept;
        }
    }
    return nullptr;
}

std::vector<SpawnPool::SpawnedInstance>::iterator SpawnPool::FindSpawned(
    const SceneObject& instance) {
    // Pruning first leaves only live handles to search; the returned iterator holds until spawned_
    // next changes.
    std::erase_if(spawned_, [](const SpawnedInstance& s) { return !s.instance; });
    return std::find_if(spawned_.begin(), spawned_.end(), [&instance](const SpawnedInstance& s) {
        return s.instance.Get() == &instance;
    });
}

}  // namespace engine
