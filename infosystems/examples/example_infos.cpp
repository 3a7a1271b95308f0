/*
 * Holds back the registration of ExampleInfo1, since the base registers an info only after the
 * task returned here has completed.
 */
#include "infosystems/examples/example_infos.h"

#include "engine/async/delay.h"
#include "engine/core/runtime.h"

namespace InfoSystems::Example {

engine::Task<> ExampleInfo1::OnInfoEnable() {
    engine::Logger& log = OwningRuntime().Log();
    log.Log("[ExampleInfo1]: ExampleInfo1 started enabling.");
    co_await engine::Delay(2.0);
    log.Log("[ExampleInfo1]: ExampleInfo1 is enabled.");
}

}  // namespace InfoSystems::Example
