/*
 * Parses and compares app versions, and keeps a consent flag in the current Runtime's preference
 * store. Nothing is cached, so each read of the flag goes to the store.
 */
#include "common/misc/utils_app.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "common/misc/current_runtime.h"
#include "common/misc/invariant_number.h"
#include "engine/prefs/preferences.h"

namespace Tarnwick::Common::Misc {

namespace {

constexpr std::string_view kGdprConsentKey = "GDPRConsent";

bool IsDroppedFromVersion(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

}  // namespace

// Parts after the second are split off but not read: "v1.5.2 beta" becomes "1", "5", "2" and gives
// (1, 5, 0).
glm::ivec3 Utils::App::ParseVersion(std::string_view version) {
    std::vector<std::string> parts(1);
    for (char c : version) {
        if (IsDroppedFromVersion(c)) {
            continue;
        }
        if (c == '.') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (parts.size() < 2) {
        throw std::invalid_argument(
            fmt::format("version \"{}\" has no minor part after a '.'", version));
    }
    return {common::ParseInt(parts[0]), common::ParseInt(parts[1]), 0};
}

// Compares x first, then y, then z, as numbers: (1, 10, 0) satisfies a needed (1, 9, 0).
bool Utils::App::IsVersionPlayable(glm::ivec3 needed, glm::ivec3 app) {
    return std::tie(app.x, app.y, app.z) >= std::tie(needed.x, needed.y, needed.z);
}

bool Utils::App::GdprConsent() {
    engine::PreferenceStore& store = engine::Preferences(common::CurrentRuntime());
    // A key that was never stored counts as no consent.
    return store.HasKey(kGdprConsentKey) && store.GetInt(kGdprConsentKey) == 1;
}

void Utils::App::SetGdprConsent(bool value) {
    engine::Preferences(common::CurrentRuntime()).SetInt(kGdprConsentKey, value ? 1 : 0);
}

}  // namespace Tarnwick::Common::Misc
