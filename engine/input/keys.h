#pragma once

namespace engine::input {

// The keys the game reads. The window maps Escape to Back (the phone's back key), Return to the
// developer screenshot key and Space to the developer pause key.
enum class Key { Back, Screenshot, Pause, Count };

}  // namespace engine::input
