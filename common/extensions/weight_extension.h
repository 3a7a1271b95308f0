#pragma once

#include <cstdint>
#include <limits>
#include <ranges>
#include <stdexcept>

#include "common/extensions/ienumerable_extension.h"
#include "common/extensions/iweighted.h"
#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

class WeightExtension {
public:
    // One element of a sequence of IWeighted objects (or pointers to them), chosen with a
    // probability proportional to its Weight: r is drawn from [0, total) and the element whose
    // share of the running sum holds r is taken, so a weight of 0 is never picked. Throws
    // std::out_of_range when the walk passes the last element (no elements, or weights that
    // sum to 0) and std::overflow_error when the weights sum beyond the int range.
    template <std::ranges::forward_range Sequence>
    static PickedElement<Sequence> GetRandomWeight(Sequence&& sequence) {
        std::int64_t total = 0;
        for (auto&& element : sequence) {
            total += WeightOf(element);
        }
        if (total > std::numeric_limits<int>::max()) {
            throw std::overflow_error("GetRandomWeight: the weights sum beyond the int range");
        }
        std::int64_t remaining = common::CurrentRuntime().Rand().Range(0, static_cast<int>(total));
        for (auto it = std::ranges::begin(sequence); it != std::ranges::end(sequence); ++it) {
            remaining -= WeightOf(*it);
            if (remaining < 0) {
                return *it;
            }
        }
        throw std::out_of_range("GetRandomWeight: no element can be picked");
    }

private:
    template <class Element>
    static int WeightOf(const Element& element) {
        if constexpr (requires { element.Weight(); }) {
            return element.Weight();
        } else {
            return element->Weight();
        }
    }
};

}  // namespace Vessmark::Common::Extensions
