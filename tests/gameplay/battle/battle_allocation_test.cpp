// A battle's steady frames allocate nothing: navigation, physics, the units' AI, their attacks
// and hits, animation and tweens all reuse what the first frames made. The physics and
// navigation libraries' own allocators are counted too.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <recastnavigation/DetourAlloc.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/allocation_counter.h"
#include "tests/gameplay/battle/endless_battle.h"

namespace {

void CountLibraryAllocations() {
    btAlignedAllocSetCustom([](size_t size) { return bench::CountedAllocate(size); },
                            [](void* memory) { bench::CountedFree(memory); });
    dtAllocSetCustom([](size_t size, dtAllocHint) { return bench::CountedAllocate(size); },
                     [](void* memory) { bench::CountedFree(memory); });
}

std::unique_ptr<engine::Runtime> MakeRuntime(const std::filesystem::path& dataDir) {
    engine::RuntimeOptions options;
    options.realClock = std::make_shared<engine::ManualRealClock>();
    options.dataDir = dataDir;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Log().SetOutputEnabled(false);
    return runtime;
}

TEST(BattleAllocationTest, AThousandSteadyFramesOfFiftyAgainstFiftyAllocateNothing) {
    CountLibraryAllocations();
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("battle-allocation-" + std::to_string(getpid()));
    gameplay_test::EndlessBattle battle(MakeRuntime(dataDir), 50);
    const long attacksBefore = battle.attacks;
    const long before = bench::AllocationCount();
    for (int frame = 0; frame < 1000; ++frame) {
        battle.Frame();
    }
    EXPECT_EQ(bench::AllocationCount() - before, 0);
    EXPECT_GT(battle.attacks - attacksBefore, 500) << "the frames measured are a fight";
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace
