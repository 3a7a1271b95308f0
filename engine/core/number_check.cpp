/*
 * Tests numbers before a caller uses them, and turns a bad one into a false result and one error
 * line. The component overloads look up the log and the names, then hand over to the logger
 * overloads, which test the value and build the message only on failure. Vectors and quaternions
 * are tested for finiteness alone. No value is corrected or clamped here, so the caller has to act
 * on the result.
 */
#include "engine/core/number_check.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

// Words the range so that it reads on after "it must". An infinite bound counts as absent:
// Above(0.5) gives "be finite and above 0.5", while Closed(0.5, 1.5) gives "lie in [0.5, 1.5]".
std::string Rule(const NumberRange& range) {
    const bool hasMin = range.min > -NumberRange::kNone;
    const bool hasMax = range.max < NumberRange::kNone;
    if (hasMin && hasMax) {
        return fmt::format("lie in {}{}, {}{}", range.minOpen ? '(' : '[', range.min, range.max,
                           range.maxOpen ? ')' : ']');
    }
    if (hasMin) {
        return fmt::format("be finite and {} {}", range.minOpen ? "above" : "at least", range.min);
    }
    if (hasMax) {
        return fmt::format("be finite and {} {}", range.maxOpen ? "below" : "at most", range.max);
    }
    return "be finite";
}

void Refuse(Logger& log, const NumberOwner& owner, std::string_view what, std::string_view value,
            const NumberRange& range) {
    const std::string who = owner.objectName.empty()
                                ? std::string(owner.className)
                                : fmt::format("{} on \"{}\"", owner.className, owner.objectName);
    log.Error(fmt::format("{}: refused {} {}, it must {}", who, what, value, Rule(range)));
}

// One NaN or infinity among the values fails the whole set.
bool Finite(std::initializer_list<float> values) {
    for (const float value : values) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// Both fields are views, so the result must not outlive the component's name; Name() returns a
// reference, which keeps the view from pointing at a temporary here.
NumberOwner OwnerOf(const Component& component) {
    return {component.ShortTypeName(), component.Name()};
}

}  // namespace

bool NumberRange::Holds(float value) const {
    // An open bound shuts out the bound itself: 0 fails Above(0) but passes AtLeast(0).
    const bool aboveMin = minOpen ? value > min : value >= min;
    const bool belowMax = maxOpen ? value < max : value <= max;
    // The finite test is needed besides the bounds, because with the default closed range infinity
    // <= infinity holds and would let infinity through.
    return std::isfinite(value) && aboveMin && belowMax;
}

bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, float value,
                  NumberRange range) {
    if (range.Holds(value)) {
        return true;
    }
    Refuse(log, owner, what, fmt::format("{}", value), range);
    return false;
}

bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, glm::vec2 value) {
    if (Finite({value.x, value.y})) {
        return true;
    }
    // The empty braces make a default range without bounds, which Rule words as "be finite".
    Refuse(log, owner, what, fmt::format("({}, {})", value.x, value.y), {});
    return false;
}

bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, glm::vec3 value) {
    if (Finite({value.x, value.y, value.z})) {
        return true;
    }
    Refuse(log, owner, what, fmt::format("({}, {}, {})", value.x, value.y, value.z), {});
    return false;
}

bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, glm::quat value) {
    // Length is not tested, so an all-zero or unnormalised quaternion is accepted.
    if (Finite({value.w, value.x, value.y, value.z})) {
        return true;
    }
    // The message lists w first, then x, y and z.
    Refuse(log, owner, what, fmt::format("({}, {}, {}, {})", value.w, value.x, value.y, value.z),
           {});
    return false;
}

bool AcceptNumber(const Component& owner, std::string_view what, float value, NumberRange range) {
    return AcceptNumber(owner.OwningRuntime().Log(), OwnerOf(owner), what, value, range);
}

bool AcceptNumber(const Component& owner, std::string_view what, glm::vec2 value) {
    return AcceptNumber(owner.OwningRuntime().Log(), OwnerOf(owner), what, value);
}

bool AcceptNumber(const Component& owner, std::string_view what, glm::vec3 value) {
    return AcceptNumber(owner.OwningRuntime().Log(), OwnerOf(owner), what, value);
}

bool AcceptNumber(const Component& owner, std::string_view what, glm::quat value) {
    return AcceptNumber(owner.OwningRuntime().Log(), OwnerOf(owner), what, value);
}

}  // namespace engine
