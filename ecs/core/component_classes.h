#pragma once

#include <algorithm>
#include <cstddef>
#include <typeindex>
#include <vector>

namespace RxECS::Core {

// A small set of component classes, kept flat: entities carry a handful of components and
// systems ask for one or two, so a linear search beats hashing and clearing keeps the storage.
// Enumeration follows insertion order.
class ComponentClasses {
public:
    using const_iterator = std::vector<std::type_index>::const_iterator;

    bool Contains(std::type_index type) const {
        return std::find(types_.begin(), types_.end(), type) != types_.end();
    }
    // Adds the class unless it is present already.
    void Add(std::type_index type) {
        if (!Contains(type)) {
            types_.push_back(type);
        }
    }
    void Clear() { types_.clear(); }
    void Reserve(std::size_t count) { types_.reserve(count); }

    std::size_t Size() const { return types_.size(); }
    bool Empty() const { return types_.empty(); }
    const_iterator begin() const { return types_.begin(); }
    const_iterator end() const { return types_.end(); }

private:
    std::vector<std::type_index> types_;
};

}  // namespace RxECS::Core
