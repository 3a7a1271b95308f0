#pragma once

#include <stdexcept>
#include <string>

#include "common/managers/manager.h"
#include "common/managers/managers.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "tests/support/runtime_fixture.h"

// Managers for the registry's tests. They live in a named namespace so that their type names,
// which appear in the log lines, are stable ("managers_test.MPlain").
namespace managers_test {

using Vessmark::Common::Manager;
using Vessmark::Common::Managers;

// Its initialisation awaits nothing. It keeps one subscription while enabled and notes what its
// disable hook sees.
class MPlain : public Manager<MPlain> {
public:
    bool subscriptionEnded = true;
    bool subscriptionEndedBeforeHook = false;
    bool registeredDuringHook = true;

protected:
    engine::Task<> ManagerInitialization() override {
        subscriptionEnded = false;
        engine::rx::Disposable::Create([this] {
            subscriptionEnded = true;
        }).AddTo(LifetimeDisposables);
        return engine::CompletedTask();
    }
    void OnManagerDisable() override {
        subscriptionEndedBeforeHook = subscriptionEnded;
        registeredDuringHook = Managers::Resolve<MPlain>() != nullptr;
    }
};

// Its initialisation waits until the test finishes it; each enable starts a new one.
class MGated : public Manager<MGated> {
public:
    int initializations = 0;
    int disables = 0;

    void FinishInitialization() {
        engine::TaskCompletionSource<> gate = gate_;
        gate.SetResult();
    }

protected:
    engine::Task<> ManagerInitialization() override {
        ++initializations;
        gate_ = engine::TaskCompletionSource<>();
        co_await gate_.GetTask();
    }
    void OnManagerDisable() override { ++disables; }

private:
    engine::TaskCompletionSource<> gate_;
};

// Awaits the manager `Dependency` before it completes.
template <class Dependency>
class MDependsOn : public Manager<MDependsOn<Dependency>> {
public:
    engine::Ref<Dependency> received;

protected:
    engine::Task<> ManagerInitialization() override {
        received = co_await Managers::ResolveAsync<Dependency>();
    }
};

// Gives up inside its initialisation, which then completes at once; kinds are told apart by N.
template <int N>
class MAborting : public Manager<MAborting<N>> {
protected:
    engine::Task<> ManagerInitialization() override {
        this->AbortRegistration();
        return engine::CompletedTask();
    }
};

// Gives up after a wait that the test ends.
class MAbortsAfterWait : public Manager<MAbortsAfterWait> {
public:
    engine::TaskCompletionSource<> gate;

protected:
    engine::Task<> ManagerInitialization() override {
        co_await gate.GetTask();
        AbortRegistration();
    }
};

// After a wait that the test ends, subscribes to `source` and counts the values it gets.
class MSubscribesAfterWait : public Manager<MSubscribesAfterWait> {
public:
    engine::TaskCompletionSource<> gate;
    engine::rx::Subject<int> source;
    int resumedInitializations = 0;
    int received = 0;

protected:
    engine::Task<> ManagerInitialization() override {
        co_await gate.GetTask();
        ++resumedInitializations;
        source.Subscribe([this](int) { ++received; }).AddTo(LifetimeDisposables);
    }
};

// Disables itself inside its initialisation, which then completes at once.
class MDisablesItself : public Manager<MDisablesItself> {
protected:
    engine::Task<> ManagerInitialization() override {
        SetEnabled(false);
        return engine::CompletedTask();
    }
};

class MFailing : public Manager<MFailing> {
protected:
    engine::Task<> ManagerInitialization() override {
        throw std::runtime_error("the failing manager's reference is missing");
        co_return;
    }
};

// Registers at once, then goes on initialising until the test finishes it.
class MForced : public Manager<MForced> {
public:
    engine::TaskCompletionSource<> gate;
    using Manager<MForced>::ForceRegistration;

protected:
    engine::Task<> ManagerInitialization() override {
        ForceRegistration();
        co_await gate.GetTask();
    }
};

// Declare members named like the engine callbacks that Manager<T> keeps for itself.
class MHidesEnabled : public Manager<MHidesEnabled> {
public:
    void OnObjectEnabled(int) {}
};

class MHidesTwo : public Manager<MHidesTwo> {
protected:
    void OnObjectCreated(bool) {}
    void OnObjectDestroyed(int) const {}
};

class MHidesFinal final : public Manager<MHidesFinal> {
public:
    void OnObjectFirstFrame(float) {}
};

class MHidesPrivate : public Manager<MHidesPrivate> {
private:
    void OnObjectDisabled(int) {}
};

class MHidesOverloaded : public Manager<MHidesOverloaded> {
public:
    void OnObjectEnabled(int) {}
    void OnObjectEnabled(float) {}
};

// Overrides an engine callback that Manager<T> leaves to the managers.
class MUpdates : public Manager<MUpdates> {
protected:
    void OnObjectUpdate() override {}
};

// Only what the manager class itself declares is looked at, not what an intermediate base
// declares.
template <class T>
class HidingBase : public Manager<T> {
public:
    void OnObjectEnabled(int) {}
};
class MInheritsHiding : public HidingBase<MInheritsHiding> {};

// A fixture with helpers for objects that carry managers.
class ManagersTest : public testing_support::RuntimeFixture {
protected:
    template <class M>
    M& AddManager(const std::string& objectName) {
        return Rt().CreateObject(objectName).template AddComponent<M>();
    }

    template <class M>
    M* Resolve() {
        return Managers::Resolve<M>();
    }

    static void SetActive(engine::Component& component, bool active) {
        component.Owner().SetActive(active);
    }
};

}  // namespace managers_test
