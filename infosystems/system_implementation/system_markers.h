#pragma once

namespace InfoSystems {

// Markers an info system's class derives from to get per-frame calls from the UpdateProvider:
// OnUpdate with the frame time, OnFixedUpdate at each physics step, OnLateUpdate after the
// frame's updates. A system with none of them never makes the dispatcher.
class ISystemWithUpdate {
protected:
    ~ISystemWithUpdate() = default;
};
class ISystemWithFixedUpdate {
protected:
    ~ISystemWithFixedUpdate() = default;
};
class ISystemWithLateUpdate {
protected:
    ~ISystemWithLateUpdate() = default;
};

}  // namespace InfoSystems
