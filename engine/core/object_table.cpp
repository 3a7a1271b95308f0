/*
 * Hands out table slots, taking the most recently freed one before growing the vector; a handle
 * matches while its generation equals the slot's.
 */
#include "engine/core/object_table.h"

namespace engine {

// Slot 0 stays empty so that a default handle {0, 0} never finds anything.
ObjectTable::ObjectTable() : slots_(1) {}

ObjectHandle ObjectTable::Register(Object* object) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    } else {
        index = free_.back();
        free_.pop_back();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectTable::Invalidate(ObjectHandle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) {
        return;
    }
    Slot& slot = slots_[handle.index];
    // A repeated call stops here, so a slot is not put in free_ twice: handle {3, 1} meets
    // generation 2 the second time.
    if (slot.generation != handle.generation) {
        return;
    }
    slot.object = nullptr;
    ++slot.generation;
    free_.push_back(handle.index);
}

}  // namespace engine
