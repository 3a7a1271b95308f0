#pragma once

#include <cstddef>

#include "engine/rx/observable_collection.h"

namespace Vessmark::Common::Extensions {

// Index loops over an observable collection that read the count again before every step. Each
// element is copied before the action runs, so an action that changes the collection never
// holds a reference into it.
class ObservableCollectionExtensions {
public:
    template <class T, class Action>
    static void ForEach(const engine::rx::ObservableCollection<T>& collection, Action&& action) {
        for (std::size_t i = 0; i < collection.Count(); ++i) {
            const T element = collection[i];
            action(element);
        }
    }

    // Every unordered pair of positions i < j: i = 0, 1, ... and for each i, j = i + 1, ...
    template <class T, class Action>
    static void ForEachPair(const engine::rx::ObservableCollection<T>& collection,
                            Action&& action) {
        for (std::size_t i = 0; i < collection.Count(); ++i) {
            for (std::size_t j = i + 1; j < collection.Count(); ++j) {
                const T first = collection[i];
                const T second = collection[j];
                action(first, second);
            }
        }
    }
};

}  // namespace Vessmark::Common::Extensions
