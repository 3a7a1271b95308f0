#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/log/vessmark_log.h"
#include "common/misc/current_runtime.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace Vessmark::Common {

// Gives the data-asset class T (which derives from ScriptableSingleton<T>) one instance: the
// asset registered at the top of the resources under T's short class name, or else one made with
// T's defaults, on which OnCreate runs once. The state belongs to the current Runtime.
template <class T>
class ScriptableSingleton : public engine::Asset {
public:
    static T& Instance();

protected:
    ScriptableSingleton() = default;
    // Runs once on an instance made with default values.
    virtual void OnCreate() {}

private:
    struct State {
        engine::Ref<T> cachedInstance;
        std::unique_ptr<T> madeWithDefaults;
    };

    static std::string_view FileName() { return engine::ShortTypeName<T>(); }
    static std::string ResourcePath() { return std::string(FileName()); }
};

template <class T>
T& ScriptableSingleton<T>::Instance() {
    engine::Runtime& runtime = common::CurrentRuntime();
    State& state = runtime.Service<State>();
    // A missing asset is the normal case, so it is looked up without the loader's error line.
    if (!state.cachedInstance && runtime.Assets().Has(ResourcePath())) {
        state.cachedInstance = runtime.Assets().template Load<T>(ResourcePath());
    }
    if (!state.cachedInstance) {
        VessmarkLog::LogWarning("No instance of " + std::string(FileName()) +
                                " found, using default values");
        state.madeWithDefaults = std::make_unique<T>();
        state.cachedInstance = state.madeWithDefaults.get();
        static_cast<ScriptableSingleton&>(*state.madeWithDefaults).OnCreate();
    }
    return *state.cachedInstance;
}

}  // namespace Vessmark::Common
