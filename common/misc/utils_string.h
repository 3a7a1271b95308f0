#pragma once

#include <string>
#include <string_view>

#include "common/misc/utils.h"

namespace Tarnwick::Common::Misc {

class Utils::String {
public:
    // Whether the UTF-8 text holds a letter of the Russian alphabet (А-я, Ё and ё).
    static bool DoesContainCyrillicSymbols(std::string_view text);
    // `length` characters drawn uniformly from A-Z and 0-9 by a generator of its own (not the
    // engine's), seeded from the clock once per Runtime. Throws std::invalid_argument for a
    // negative length.
    static std::string RandomString(int length);
};

}  // namespace Tarnwick::Common::Misc
