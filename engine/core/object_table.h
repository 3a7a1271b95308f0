#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// Where a handle points: a slot index and the generation the slot had when the handle was made.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    // The default handle, which finds nothing.
    bool IsNull() const { return index == 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

// The Runtime's slot table of live objects. A slot's generation moves on when its object dies,
// so every handle taken before reads as empty and no stale pointer is ever dereferenced.
class ObjectTable {
public:
    ObjectTable();

    ObjectHandle Register(Object* object);
    // Makes every handle of the slot read as empty; the slot is reused later.
    void Invalidate(ObjectHandle handle);

    Object* Find(ObjectHandle handle) const {
        if (handle.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

    int NextInstanceId() { return ++lastInstanceId_; }
    std::size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

    // While a template is copied, handles copied from the original's parts point at the copies.
    using RemapTable = std::unordered_map<const Object*, Object*>;
    const RemapTable* ActiveRemap() const { return remap_; }
    void SetActiveRemap(const RemapTable* remap) { remap_ = remap; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    int lastInstanceId_ = 0;
    const RemapTable* remap_ = nullptr;
};

}  // namespace engine
