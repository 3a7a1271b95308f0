#pragma once

#include <algorithm>
#include <vector>

#include "ecs/core/slot_list.h"
#include "engine/core/ref.h"
#include "engine/core/scoped_connection.h"

namespace RxECS::Core {

template <class T>
class EntityComponent;

// The systems that follow one entity, kept on the entity. Each change of an entity is offered
// to every system; with this record a system tells from the entity itself, in a few compares,
// whether it follows it, instead of looking the entity up in tables of its own that lie
// elsewhere in memory.
class EntityFollowers {
public:
    // What one follower keeps about the entity: the places of its entries in the follower's
    // own lists, and the component it follows there, if any, with the connection that takes
    // that component out of the follower's list when it is destroyed.
    struct Record {
        const void* follower = nullptr;
        // False while the follower has taken the entity but not yet announced it to its hooks.
        bool announced = false;
        SlotPlace listedPlace = kNoPlace;
        SlotPlace groupPlace = kNoPlace;
        SlotPlace componentPlace = kNoPlace;
        engine::Ref<EntityComponent<void>> component;
        engine::ScopedConnection componentDestroying;
    };

    Record* Find(const void* follower) {
        for (Record& record : records_) {
            if (record.follower == follower) {
                return &record;
            }
        }
        return nullptr;
    }
    const Record* Find(const void* follower) const {
        return const_cast<EntityFollowers*>(this)->Find(follower);
    }

    // The record of a follower that has none yet. It stays valid until the next Add or Remove.
    Record& Add(const void* follower) {
        if (records_.capacity() == 0) {
            records_.reserve(kFirstCapacity);
        }
        Record& record = records_.emplace_back();
        record.follower = follower;
        return record;
    }

    void Remove(const void* follower) {
        std::erase_if(records_,
                      [follower](const Record& record) { return record.follower == follower; });
    }

private:
    static constexpr std::size_t kFirstCapacity = 8;
    std::vector<Record> records_;
};

}  // namespace RxECS::Core
