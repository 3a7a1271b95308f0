#pragma once

#include "engine/core/behaviour.h"

// A finger hint that animates on its own object; shown and hidden by switching that object.
// No screen of the game uses these hints.
class Tutorial : public engine::Behaviour {
public:
    virtual void Show();
    virtual void Hide();
};
