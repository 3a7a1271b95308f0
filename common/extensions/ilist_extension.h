#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

// An indexable list: std::vector, std::deque, std::array and the like.
template <class List>
concept IndexableList = requires(List& list, std::size_t index) {
    list.size();
    list.at(index);
};

// Helpers over indexable lists. Loops read the count again before every step, so an action
// that adds or removes elements changes how far they go; the action gets a copy of the element,
// so such a change never leaves it holding a reference into moved storage. Random picks use
// the engine's generator.
class IListExtension {
public:
    static constexpr const char* kEmptyWarning = "Trying to get random from empty collection!";

    template <IndexableList List, class Action>
    static void For(List& list, Action&& action) {
        for (int index = 0; index < static_cast<int>(list.size()); ++index) {
            auto element = list[static_cast<std::size_t>(index)];
            action(element, index);
        }
    }

    template <IndexableList List, class Action>
    static void ForEach(List& list, Action&& action) {
        for (std::size_t index = 0; index < list.size(); ++index) {
            auto element = list[index];
            action(element);
        }
    }

    // These three throw std::out_of_range on an empty list.
    template <IndexableList List>
    static auto& GetFirst(List& list) {
        return list.at(0);
    }

    template <IndexableList List>
    static auto& GetLast(List& list) {
        return list.at(list.size() - 1);
    }

    template <IndexableList List>
    static auto& RandomElement(List& list) {
        return list.at(RandomIndex(list));
    }

    // Removes and returns a random element; an empty list gives an engine warning and a
    // default-made element.
    template <IndexableList List>
    static auto GetRandomAndRemove(List& list) {
        using Element = std::remove_cvref_t<decltype(list.at(0))>;
        if (list.size() == 0) {
            common::CurrentRuntime().Log().Warning(kEmptyWarning);
            return Element{};
        }
        const std::size_t index = RandomIndex(list);
        Element picked = std::move(list.at(index));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return picked;
    }

    // In place: for each position but the last, swaps in an element from it or after it.
    template <IndexableList List>
    static void Shuffle(List& list) {
        engine::Random& random = common::CurrentRuntime().Rand();
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = random.Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

private:
    template <class List>
    static std::size_t RandomIndex(const List& list) {
        return static_cast<std::size_t>(
            common::CurrentRuntime().Rand().Range(0, static_cast<int>(list.size())));
    }
};

}  // namespace Vessmark::Common::Extensions
