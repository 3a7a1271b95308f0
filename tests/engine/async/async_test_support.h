#pragma once

#include "engine/core/behaviour.h"

namespace async_test {

// Sets a flag when destroyed: a coroutine local that shows whether its frame was destroyed.
class DestructionProbe {
public:
    explicit DestructionProbe(bool& destroyed) : destroyed_(&destroyed) {}
    DestructionProbe(const DestructionProbe&) = delete;
    DestructionProbe& operator=(const DestructionProbe&) = delete;
    ~DestructionProbe() { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// A behaviour with no callbacks of its own, for tasks and routines to belong to.
class Host : public engine::Behaviour {};

}  // namespace async_test
