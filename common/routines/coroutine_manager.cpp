/*
 * Starts and stops coroutines on a single host component that Init attaches to a scene object and
 * records in a service of the current Runtime. The static calls of CoroutineExtention find that
 * host through Instance on each call, so Init has to come first.
 */
#include "common/routines/coroutine_manager.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace Vessmark::Common {

namespace {

// The Runtime's host.
struct HostInstance {
    engine::Ref<CoroutineManager> host;
};

// Keeps the routine's callable alive as long as the routine runs: a coroutine lambda's captures
// live in the lambda object, which the caller's temporary would otherwise take along.
engine::Task<> Hold(Routine routine) {
    co_await routine();
}

}  // namespace

void CoroutineManager::Init() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("CoroutineManager::Init needs a current Runtime");
    }
    HostInstance& held = runtime->Service<HostInstance>();
    // Makes repeated calls harmless: an existing host is kept and no second object is created.
    if (held.host) {
        return;
    }
    engine::SceneObject& object = runtime->CreateObject(kObjectName);
    runtime->Scenes().KeepAcrossLoads(object);
    held.host = &object.AddComponent<CoroutineManager>();
}

ICoroutineManager* CoroutineManager::Instance() {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Either the service or the host in it may be absent, and both cases give null.
    HostInstance* held = runtime != nullptr ? runtime->FindService<HostInstance>() : nullptr;
    return held != nullptr ? held->host.Get() : nullptr;
}

engine::RoutineHandle CoroutineManager::Run(const Routine& routine) {
    // Hold takes the callable by value, so its copy lives in the coroutine's frame and the
    // reference is needed only until Hold has been called.
    return engine::StartRoutine(*this, [&routine] { return Hold(routine); });
}

void CoroutineManager::Stop(const engine::RoutineHandle& handle) {
    engine::StopRoutine(handle);
}

engine::RoutineHandle CoroutineExtention::Run(const Routine& routine) {
    ICoroutineManager* host = CoroutineManager::Instance();
    // Without a current Runtime there is no log either, so the empty handle is then the only sign.
    if (host == nullptr) {
        if (engine::Runtime* runtime = engine::Runtime::Current()) {
            runtime->Log().Error("A routine was not started: the routine host is not initialised");
        }
        return {};
    }
    return host->Run(routine);
}

void CoroutineExtention::Stop(const engine::RoutineHandle& handle) {
    if (ICoroutineManager* host = CoroutineManager::Instance()) {
        host->Stop(handle);
    }
}

}  // namespace Vessmark::Common
