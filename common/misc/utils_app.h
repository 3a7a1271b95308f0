#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "common/misc/utils.h"

namespace Tarnwick::Common::Misc {

class Utils::App {
public:
    // (major, minor, 0) from text such as "v1.5" or "1.5.2 beta": Latin letters and blanks are
    // dropped and the rest split at '.'. Throws std::invalid_argument when fewer than two parts
    // remain or one of the first two is not an integer.
    static glm::ivec3 ParseVersion(std::string_view version);
    // Whether the app's version is the needed one or later.
    static bool IsVersionPlayable(glm::ivec3 needed, glm::ivec3 app);

    // Kept in the preference store under "GDPRConsent"; true only when stored as 1.
    static bool GdprConsent();
    static void SetGdprConsent(bool value);
};

}  // namespace Tarnwick::Common::Misc
