#pragma once

#include <memory>

#include "engine/core/runtime.h"

namespace bench {

// A Runtime for benchmarks: a manual real clock (nothing waits on wall time), a scratch data
// folder and no log output.
inline std::unique_ptr<engine::Runtime> MakeQuietRuntime() {
    engine::RuntimeOptions options;
    options.realClock = std::make_shared<engine::ManualRealClock>();
    options.dataDir = "/tmp/merge-battle-bench";
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Log().SetOutputEnabled(false);
    return runtime;
}

}  // namespace bench
