#pragma once

#include <limits>
#include <string_view>

#include <glm/fwd.hpp>

namespace engine {

class Component;
class Logger;

// Who refuses a number, as its error line names it: the class, and the object when there is one.
struct NumberOwner {
    std::string_view className;
    std::string_view objectName;
};

// Where an accepted number must lie, beyond being finite. Each bound is open or closed.
struct NumberRange {
    static constexpr float kNone = std::numeric_limits<float>::infinity();
    float min = -kNone;
    float max = kNone;
    bool minOpen = false;
    bool maxOpen = false;

    static constexpr NumberRange AtLeast(float min) { return {min, kNone, false, false}; }
    static constexpr NumberRange Above(float min) { return {min, kNone, true, false}; }
    static constexpr NumberRange Closed(float min, float max) { return {min, max, false, false}; }
    static constexpr NumberRange Open(float min, float max) { return {min, max, true, true}; }

    bool Holds(float value) const;
};

// The engine's one door for bad numbers. True when `value` is finite (each of its components)
// and lies in `range`. Otherwise false, after one error line in one format:
//   <class> on "<object>": refused <what> <value>, it must be finite[ and above 0 | lie in [a, b]]
// ("<class>: refused ..." when no object is named). The caller then changes nothing.
bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, float value,
                  NumberRange range = {});
bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, glm::vec2 value);
bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, glm::vec3 value);
bool AcceptNumber(Logger& log, const NumberOwner& owner, std::string_view what, glm::quat value);

// The same for a component: its runtime's log, its class and its object.
bool AcceptNumber(const Component& owner, std::string_view what, float value,
                  NumberRange range = {});
bool AcceptNumber(const Component& owner, std::string_view what, glm::vec2 value);
bool AcceptNumber(const Component& owner, std::string_view what, glm::vec3 value);
bool AcceptNumber(const Component& owner, std::string_view what, glm::quat value);

}  // namespace engine
