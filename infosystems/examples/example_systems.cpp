/*
 * Logs each step of the info framework as three systems see it: enabling, infos coming and going,
 * and the per-frame and physics work. The base class calls these hooks and hands over the
 * registry's lists, and the systems keep no state of their own. Their output goes through the Info
 * helper to the logger of the system's runtime.
 */
#include "infosystems/examples/example_systems.h"

#include <fmt/format.h>

#include "engine/async/delay.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace InfoSystems::Example {

namespace {

// The format_string parameter ties the placeholders to the argument types, so a line that does not
// fit its arguments fails to compile.
template <class... Args>
void Info(const engine::Behaviour& system, fmt::format_string<Args...> format, Args&&... args) {
    system.OwningRuntime().Log().Log(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace

engine::Task<> ExampleSystem::OnSystemEnable() {
    Info(*this, "[ExampleSystem]: ExampleSystem started enabling.");
    // Infos wait until this task is done. If an ExampleInfo1 is enabled at the same moment, it
    // registers after 2 s but reaches OnInfoRegistered only after 3 s.
    co_await engine::Delay(3.0);
    Info(*this, "[ExampleSystem]: ExampleSystem is enabled.");
}

void ExampleSystem::OnSystemDisable() {
    Info(*this, "[ExampleSystem]: ExampleSystem disabled.");
}

// The info is already in its list when this runs, because the registry appends before it
// announces.
void ExampleSystem::OnInfoRegistered(ExampleInfo1& info) {
    Info(*this, "[ExampleSystem]: new info1 with IntProperty={0} registered. ({1})",
         info.IntProperty, info.Owner().Name());
}

void ExampleSystem::OnInfoRegistered(ExampleInfo2& info) {
    Info(*this, "[ExampleSystem]: new info2 with FloatProperty={0} registered.",
         info.FloatProperty);
}

// By now the info has left its list, though the object itself can still be read. Unlike
// registration, removal is delivered without checking that the info's object is active.
void ExampleSystem::OnInfoRemoved(ExampleInfo1& info) {
    Info(*this, "[ExampleSystem]: info1 with IntProperty={0} was removed.", info.IntProperty);
}

void ExampleSystem::OnInfoRemoved(ExampleInfo2& info) {
    Info(*this, "[ExampleSystem]: info2 with FloatProperty={0} was removed.", info.FloatProperty);
}

// Size() counts every registered info, including those whose object is inactive and which
// therefore got no registration line.
void ExampleSystem::OnUpdate(float, const InfoList<ExampleInfo1>& infos1,
                             const InfoList<ExampleInfo2>& infos2) {
    Info(*this, "[ExampleSystem]: on update actions on {0} of infos1 and {1} of infos2.",
         infos1.Size(), infos2.Size());
}

void ExampleSystem::OnFixedUpdate(const InfoList<ExampleInfo1>& infos1,
                                  const InfoList<ExampleInfo2>& infos2) {
    Info(*this, "[ExampleSystem]: on fixed update actions on {0} of infos1 and {1} of infos2.",
         infos1.Size(), infos2.Size());
}

void ExampleSystem1::OnUpdate(float, const InfoList<ExampleInfo1>& infos1) {
    Info(*this, "\t [EMIS1] -> info1count={0};", infos1.Size());
}

// Infos of classes 1, 2 and 4 arrive too, but end in the empty default hooks; they show up only in
// the counts of OnUpdate.
void ExampleSystem2::OnInfoRegistered(ExampleInfo3& info) {
    Info(*this, "\t [EMIS] -> new info2 #{0}# -> {1}", info.Owner().Name(), info.floatProperty);
}

void ExampleSystem2::OnInfoRegistered(ExampleInfo5& info) {
    Info(*this, "\t [EMIS] -> new info1 #{0}# -> {1}", info.Owner().Name(), info.intProperty);
}

void ExampleSystem2::OnUpdate(float, const InfoList<ExampleInfo1>& infos1,
                              const InfoList<ExampleInfo2>& infos2,
                              const InfoList<ExampleInfo3>& infos3,
                              const InfoList<ExampleInfo4>& infos4,
                              const InfoList<ExampleInfo5>& infos5) {
    // The placeholders follow the class order of the BaseSystem arguments, which is also the order
    // of the list parameters.
    Info(*this,
         "\t [EMIS] -> info1count={0}; info2count={1}; info3count={2}; info4count={3}; "
         "info5count={4};",
         infos1.Size(), infos2.Size(), infos3.Size(), infos4.Size(), infos5.Size());
}

}  // namespace InfoSystems::Example
