#pragma once

namespace engine::input {

// The keys the game reads. The window maps Escape to Back (the phone's back key) and Return to
// the developer screenshot key.
enum class Key { Back, Screenshot, Count };

}  // namespace engine::input
