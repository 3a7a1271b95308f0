#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Logger;
class Runtime;
class SpawnPool;

// The Runtime's spawn pools by name (Runtime::Service<PoolRegistry>()). Pools list and unlist
// themselves; a destroyed pool is never found.
class PoolRegistry {
public:
    explicit PoolRegistry(Runtime& runtime);

    // The pool named `name`, or null.
    SpawnPool* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    // A second live pool of the same name is refused with an error line; the first one stays.
    void Add(SpawnPool& pool);
    // Only the listed pool itself is taken out, never another of the same name.
    void Remove(const SpawnPool& pool);

private:
    Logger& log_;
    std::vector<Ref<SpawnPool>> pools_;
};

}  // namespace engine
