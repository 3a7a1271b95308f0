/*
 * Keeps weak references to pools and finds them by name with a linear scan. Add drops dead entries
 * before it checks for a name clash, and Remove matches by address. Names are not stored here, so
 * a renamed pool is found under its new name.
 */
#include "engine/pool/pool_registry.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/pool/spawn_pool.h"

namespace engine {

PoolRegistry::PoolRegistry(Runtime& runtime) : log_(runtime.Log()) {}

SpawnPool* PoolRegistry::Find(std::string_view name) const {
    for (const Ref<SpawnPool>& pool : pools_) {
        if (SpawnPool* live = pool.Get(); live != nullptr && live->PoolName() == name) {
            return live;
        }
    }
    return nullptr;
}

void PoolRegistry::Add(SpawnPool& pool) {
    std::erase_if(pools_, [](const Ref<SpawnPool>& listed) { return !listed; });
    // Finding the pool itself is no clash: it was added before, and the search below keeps it from
    // being listed twice.
    if (SpawnPool* existing = Find(pool.PoolName()); existing != nullptr && existing != &pool) {
        log_.Error(fmt::format(
            "A spawn pool named \"{}\" exists already; the pool on \"{}\" is not listed",
            pool.PoolName(), pool.Owner().Name()));
        return;
    }
    if (std::find(pools_.begin(), pools_.end(), &pool) == pools_.end()) {
        pools_.emplace_back(pool);
    }
}

void PoolRegistry::Remove(const SpawnPool& pool) {
    std::erase_if(
        pools_, [&pool](const Ref<SpawnPool>& listed) { return !listed || listed.Get() == &pool; });
}

}  // namespace engine
