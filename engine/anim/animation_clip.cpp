/*
 * Mixes each byte by xor before the multiply, in unsigned arithmetic that wraps modulo 2^32.
 */
#include "engine/anim/animation_clip.h"

#include <cstdint>

namespace engine::anim {

int NameToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine::anim
