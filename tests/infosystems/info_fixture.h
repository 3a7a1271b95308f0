#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "infosystems/info_implementation/base_info.h"
#include "infosystems/info_implementation/infos.h"
#include "tests/support/runtime_fixture.h"

namespace infosystems_testing {

using InfoSystems::BaseInfo;
using InfoSystems::InfoList;
using InfoSystems::Infos;

// Info classes of the tests. CSubInfoA is listed under CInfoA.
class CInfoA : public BaseInfo<CInfoA> {};
class CSubInfoA : public CInfoA {};
class CInfoB : public BaseInfo<CInfoB> {};
class CInfoC : public BaseInfo<CInfoC> {};
class CInfoD : public BaseInfo<CInfoD> {};
class CInfoE : public BaseInfo<CInfoE> {};

// An info whose OnInfoEnable waits until `gate` is completed.
class CSlowInfo : public BaseInfo<CSlowInfo> {
public:
    engine::TaskCompletionSource<> gate;

protected:
    engine::Task<> OnInfoEnable() override { co_await gate.GetTask(); }
};

// The names of the objects of a list's infos, in list order.
template <class T>
std::vector<std::string> NamesIn(const InfoList<T>& list) {
    std::vector<std::string> names;
    for (T& info : list) {
        names.push_back(info.Owner().Name());
    }
    return names;
}

class InfoFixture : public testing_support::RuntimeFixture {
protected:
    // An active object carrying an info of class T.
    template <class T>
    T& MakeInfo(const std::string& name) {
        return Rt().CreateObject(name).AddComponent<T>();
    }

    Infos& Registry() { return *Infos::Instance(); }
};

}  // namespace infosystems_testing
