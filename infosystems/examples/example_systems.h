/*
 * Declares three systems whose BaseSystem arguments fix the hooks and list parameters they can
 * override. The base passes single infos to OnInfoRegistered and OnInfoRemoved, and whole live
 * lists to OnUpdate and OnFixedUpdate. A system that overrides one of the latter two also derives
 * from the matching marker interface.
 */
#pragma once

#include "infosystems/examples/example_infos.h"
#include "infosystems/system_implementation/base_system.h"
#include "infosystems/system_implementation/system_markers.h"

namespace InfoSystems::Example {

// Demonstration systems of the info framework, over one, two and five info classes. They write
// information lines to the engine's logger.

class ExampleSystem final : public BaseSystem<ExampleInfo1, ExampleInfo2>,
                            public ISystemWithUpdate,
                            public ISystemWithFixedUpdate {
protected:
    // Takes its infos 3 s after each enable.
    engine::Task<> OnSystemEnable() override;
    void OnSystemDisable() override;
    // The overload is chosen by the class the info is listed under, as carried in the InfoEvent.
    void OnInfoRegistered(ExampleInfo1& info) override;
    void OnInfoRegistered(ExampleInfo2& info) override;
    void OnInfoRemoved(ExampleInfo1& info) override;
    void OnInfoRemoved(ExampleInfo2& info) override;
    // The base's final OnUpdate(float) forwards here. The lists must stand in the order of the
    // BaseSystem arguments, or override no longer matches.
    void OnUpdate(float dt, const InfoList<ExampleInfo1>& infos1,
                  const InfoList<ExampleInfo2>& infos2) override;
    void OnFixedUpdate(const InfoList<ExampleInfo1>& infos1,
                       const InfoList<ExampleInfo2>& infos2) override;
};

class ExampleSystem1 final : public BaseSystem<ExampleInfo1>, public ISystemWithUpdate {
protected:
    void OnUpdate(float dt, const InfoList<ExampleInfo1>& infos1) override;
};

class ExampleSystem2 final
    : public BaseSystem<ExampleInfo1, ExampleInfo2, ExampleInfo3, ExampleInfo4, ExampleInfo5>,
      public ISystemWithUpdate {
protected:
    // Naming only two overloads hides the others from calls by name, but delivery goes through
    // InfoHooks<T> and still reaches them.
    void OnInfoRegistered(ExampleInfo3& info) override;
    void OnInfoRegistered(ExampleInfo5& info) override;
    void OnUpdate(float dt, const InfoList<ExampleInfo1>& infos1,
                  const InfoList<ExampleInfo2>& infos2, const InfoList<ExampleInfo3>& infos3,
                  const InfoList<ExampleInfo4>& infos4,
                  const InfoList<ExampleInfo5>& infos5) override;
};

}  // namespace InfoSystems::Example
