#pragma once

#include <functional>

#include "engine/async/routine.h"
#include "engine/core/behaviour.h"

namespace Vessmark::Common {

// A routine's start: called once; the host keeps it alive until the routine ends.
using Routine = std::function<engine::Task<>()>;

class ICoroutineManager {
public:
    virtual ~ICoroutineManager() = default;
    virtual engine::RoutineHandle Run(const Routine& routine) = 0;
    virtual void Stop(const engine::RoutineHandle& handle) = 0;
};

// The persistent host of routines for code without a behaviour of its own: static code, plain
// classes, the GUI manager's look-ups. One per Runtime, made by Init.
class CoroutineManager final : public engine::Behaviour, public ICoroutineManager {
public:
    static constexpr const char* kObjectName = "CoroutineManager [DontDestroyOnLoad]";

    // Creates the host, kept across scene loads, unless the Runtime has one.
    static void Init();
    // The host, or null before Init.
    static ICoroutineManager* Instance();

    engine::RoutineHandle Run(const Routine& routine) override;
    void Stop(const engine::RoutineHandle& handle) override;
};

// Routines started on the persistent host with one call.
class CoroutineExtention {
public:
    CoroutineExtention() = delete;
    // An empty handle, after an error line, while there is no host.
    static engine::RoutineHandle Run(const Routine& routine);
    static void Stop(const engine::RoutineHandle& handle);
};

}  // namespace Vessmark::Common
