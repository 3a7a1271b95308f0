#include "common/updates/update_provider.h"

#include <string>

#include "common/log/vessmark_log.h"
#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/type_name.h"

namespace Vessmark::Common {

// The dispatcher of one Runtime, and the end of its life when the application quits.
class UpdateProviderState {
public:
    explicit UpdateProviderState(engine::Runtime& runtime)
        : quitting_(runtime.App().Quitting.ConnectScoped([this] {
              if (UpdateProvider* provider = current_.Get()) {
                  provider->_alive = false;
              }
          })) {}

    UpdateProvider* Current() const { return current_.Get(); }
    void Adopt(UpdateProvider& provider) {
        current_ = provider;
        provider._alive = true;
    }

private:
    engine::ScopedConnection quitting_;
    engine::Ref<UpdateProvider> current_;
};

UpdateProvider& UpdateProvider::Instance() {
    engine::Runtime& runtime = common::CurrentRuntime();
    UpdateProviderState& state = runtime.Service<UpdateProviderState>();
    if (UpdateProvider* current = state.Current()) {
        return *current;
    }
    UpdateProvider* provider = runtime.Scenes().FindFirstOfType<UpdateProvider>();
    if (provider != nullptr) {
        VessmarkLog::LogError("Dont create UpdateProvider manually");
    } else {
        engine::SceneObject& object =
            runtime.CreateObject(std::string(engine::ShortTypeName<UpdateProvider>()));
        provider = &object.AddComponent<UpdateProvider>();
    }
    state.Adopt(*provider);
    runtime.Scenes().KeepAcrossLoads(provider->Owner());
    return *provider;
}

bool UpdateProvider::IsAlive() {
    engine::Runtime& runtime = common::CurrentRuntime();
    const UpdateProviderState* state = runtime.FindService<UpdateProviderState>();
    const UpdateProvider* current = state != nullptr ? state->Current() : nullptr;
    return current != nullptr && current->_alive;
}

void UpdateProvider::OnObjectUpdate() {
    OnUpdate.Dispatch(OwningRuntime().Clock().DeltaTime());
}

void UpdateProvider::OnObjectPhysicsStep() {
    OnFixedUpdate.Dispatch();
}

void UpdateProvider::OnObjectLateUpdate() {
    OnLateUpdate.Dispatch();
}

}  // namespace Vessmark::Common
