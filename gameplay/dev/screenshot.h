#pragma once

#include <string>

#include "engine/core/behaviour.h"

// The developer's keys: Space pauses and resumes the game (time scale 0 and 1), Return saves the
// screen as "Screen{counter}_{width}x{height}_{seconds}.png" in the data folder, the counter
// raised first, the seconds those of Utils::Time::SecondsNow in the invariant number format.
class Screenshot final : public engine::Behaviour {
public:
    int counter = 1;
    bool paused = false;

    // The file name of a capture numbered `counter` of a `width` x `height` screen.
    static std::string FileName(int counter, int width, int height, double seconds);

protected:
    void OnObjectUpdate() override;
};
