/*
 * Converts quality levels to their names and back through one table.
 */
#include "app/quality/quality_data.h"

namespace {

// The position of a name is the enum's value, so both must keep the same order.
constexpr std::array<std::string_view, kQualityCount> kNames{"Low", "Medium", "High", "Ultra"};

}  // namespace

std::string_view QualityName(Quality quality) {
    // A negative value turns into a huge index here and ends as "Unknown" too.
    const auto index = static_cast<std::size_t>(quality);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

std::optional<Quality> QualityNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Quality>(i);
        }
    }
    return std::nullopt;
}
