#pragma once

namespace engine::rx {

// The value of streams that carry no value: commands without an argument, timers, frame streams.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

}  // namespace engine::rx
