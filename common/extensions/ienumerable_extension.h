#pragma once

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <type_traits>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

// What a random pick from `Sequence` hands back: a reference into a sequence that outlives the
// call, otherwise a copy of the element.
template <class Sequence>
using PickedElement = std::conditional_t<
    std::is_lvalue_reference_v<Sequence> || std::ranges::borrowed_range<Sequence>,
    std::ranges::range_reference_t<Sequence>, std::ranges::range_value_t<Sequence>>;

// Helpers over any sequence. Random picks use the engine's generator.
class IEnumerableExtension {
public:
    static constexpr const char* kEmptyMessage =
        "Couldn't get random element. Source IEnumerable is empty.";
    static constexpr const char* kShrunkMessage = "Couldn't get random element. Reason = unknown.";

    template <std::ranges::input_range Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) {
            action(element);
        }
    }

    // A uniformly chosen element: one draw in [0, count). An empty sequence logs an engine
    // error and throws std::out_of_range; a sequence that ends early on the second pass logs
    // an engine error and throws std::runtime_error.
    template <std::ranges::forward_range Sequence>
    static PickedElement<Sequence> GetRandomElement(Sequence&& sequence) {
        engine::Runtime& runtime = common::CurrentRuntime();
        const auto count = std::ranges::distance(sequence);
        if (count == 0) {
            runtime.Log().Error(kEmptyMessage);
            throw std::out_of_range(kEmptyMessage);
        }
        auto remaining = runtime.Rand().Range(0, static_cast<int>(count));
        const auto end = std::ranges::end(sequence);
        for (auto it = std::ranges::begin(sequence); it != end; ++it) {
            if (remaining-- == 0) {
                return *it;
            }
        }
        runtime.Log().Error(kShrunkMessage);
        throw std::runtime_error(kShrunkMessage);
    }

    // Whether `source` holds every element of `target`; true for an empty target.
    template <std::ranges::input_range Source, std::ranges::input_range Target>
    static bool ContainsAllItems(const Source& source, const Target& target) {
        for (const auto& item : target) {
            if (!Holds(source, item)) {
                return false;
            }
        }
        return true;
    }

    // Whether `source` holds at least one element of `target`; false for an empty target.
    template <std::ranges::input_range Source, std::ranges::input_range Target>
    static bool ContainsAnyItems(const Source& source, const Target& target) {
        for (const auto& item : target) {
            if (Holds(source, item)) {
                return true;
            }
        }
        return false;
    }

private:
    // A set or map answers with its own lookup; anything else is searched.
    template <class Source, class Item>
    static bool Holds(const Source& source, const Item& item) {
        if constexpr (requires { source.contains(item); }) {
            return source.contains(item);
        } else {
            return std::ranges::find(source, item) != std::ranges::end(source);
        }
    }
};

}  // namespace Vessmark::Common::Extensions
