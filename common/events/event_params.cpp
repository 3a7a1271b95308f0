/*
 * Gives default-made packs one shared empty argument vector, and backs indexed access that throws
 * where ElementAt would return a default.
 */
#include "common/events/event_params.h"

#include <stdexcept>
#include <string>

namespace Vessmark::Utils {

const EventParams& EventParams::Empty() {
    static const EventParams empty;
    return empty;
}

const std::shared_ptr<const std::vector<std::any>>& EventParams::EmptyArgs() {
    // Built on first use, so a pack made during another file's static initialisation still gets a
    // non-null vector.
    static const auto empty = std::make_shared<const std::vector<std::any>>();
    return empty;
}

const std::any& EventParams::operator[](int index) const {
    // With 3 arguments, 0 to 2 pass; -1 and 3 throw.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Args->size()) {
        throw std::out_of_range("EventParams index " + std::to_string(index) + " outside " +
                                std::to_string(m_Args->size()) + " arguments");
    }
    return (*m_Args)[static_cast<std::size_t>(index)];
}

}  // namespace Vessmark::Utils
