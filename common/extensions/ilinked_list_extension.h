#pragma once

#include <algorithm>
#include <iterator>
#include <list>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

// Helpers over doubly linked lists. Random picks use the engine's generator; a pick from an
// empty list gives an engine warning and a default-made element.
class ILinkedListExtension {
public:
    static constexpr const char* kEmptyWarning = "Trying to get random from empty collection!";

    template <class T, class Allocator, class Action>
    static void ForEach(std::list<T, Allocator>& list, Action&& action) {
        for (T& element : list) {
            action(element);
        }
    }

    template <class T, class Allocator>
    static T RandomElement(const std::list<T, Allocator>& list) {
        if (list.empty()) {
            common::CurrentRuntime().Log().Warning(kEmptyWarning);
            return T{};
        }
        return *RandomPosition(list);
    }

    // Removes the first element equal to the pick.
    template <class T, class Allocator>
    static T GetRandomAndRemove(std::list<T, Allocator>& list) {
        if (list.empty()) {
            common::CurrentRuntime().Log().Warning(kEmptyWarning);
            return T{};
        }
        T picked = *RandomPosition(list);
        list.erase(std::find(list.begin(), list.end(), picked));
        return picked;
    }

private:
    template <class T, class Allocator>
    static auto RandomPosition(const std::list<T, Allocator>& list) {
        const int index = common::CurrentRuntime().Rand().Range(0, static_cast<int>(list.size()));
        return std::next(list.begin(), index);
    }
};

}  // namespace Vessmark::Common::Extensions
