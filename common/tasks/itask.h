#pragma once

#include "engine/core/listener.h"

namespace Vessmark::Common {

// Work that finishes later (or at once, from inside Start) and says so through its two lists:
// it invokes Complete or Error with itself. A stopped task is expected not to report.
template <class T>
class ITask {
public:
    virtual ~ITask() = default;

    engine::ListenerList<void(T*)> Complete;
    engine::ListenerList<void(T*)> Error;

    virtual void Start() = 0;
    virtual void Stop() = 0;
};

}  // namespace Vessmark::Common
