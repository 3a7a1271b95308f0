#include "common/misc/utils_string.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Tarnwick::Common::Misc {

namespace {

constexpr std::string_view kRandomStringAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// One generator per Runtime: seeding a new one from the clock on every call would repeat the
// same string for calls within one clock tick.
struct RandomStringGenerator {
    std::mt19937 engine{
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
};

// А to я (U+0410 to U+044F), Ё (U+0401) and ё (U+0451).
bool IsCyrillicLetter(char32_t codePoint) {
    return (codePoint >= 0x0410 && codePoint <= 0x044F) || codePoint == 0x0401 ||
           codePoint == 0x0451;
}

}  // namespace

// The two-byte UTF-8 sequences hold every Cyrillic letter; other sequences are skipped whole,
// and bytes that start no valid sequence are skipped one at a time.
bool Utils::String::DoesContainCyrillicSymbols(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
        }
        bool wellFormed = i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (!wellFormed) {
            ++i;
            continue;
        }
        if (length == 2) {
            const char32_t codePoint =
                (static_cast<char32_t>(lead & 0x1F) << 6) |
                static_cast<char32_t>(static_cast<unsigned char>(text[i + 1]) & 0x3F);
            if (IsCyrillicLetter(codePoint)) {
                return true;
            }
        }
        i += length;
    }
    return false;
}

std::string Utils::String::RandomString(int length) {
    if (length < 0) {
        throw std::invalid_argument("RandomString needs a length of at least 0");
    }
    auto& generator = common::CurrentRuntime().Service<RandomStringGenerator>().engine;
    std::uniform_int_distribution<std::size_t> pick(0, kRandomStringAlphabet.size() - 1);
    std::string text(static_cast<std::size_t>(length), ' ');
    for (char& c : text) {
        c = kRandomStringAlphabet[pick(generator)];
    }
    return text;
}

}  // namespace Tarnwick::Common::Misc
