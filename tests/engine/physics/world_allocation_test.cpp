// A battle's frame of agents, colliders and bodies allocates nothing once it runs. This program
// counts every allocation made through operator new and through the physics and navigation
// libraries' own allocators.
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourAlloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

// Counts allocations and never subtracts frees, so a block taken and released within one frame
// still shows. It is atomic because allocations may come from any thread, and the test only
// compares differences between two readings.
std::atomic<long> allocationCount{0};

// A request for zero bytes becomes one byte, because malloc(0) may return null and the throwing
// operator new would report that as out of memory.
void* CountedMalloc(std::size_t size) {
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}

// Runs during static initialization, so the hooks are in place before a test builds a world. Each
// library gets its allocate and free functions together, since a block from malloc must go back to
// free.
const bool kLibrariesCounted = [] {
    btAlignedAllocSetCustom([](size_t size) { return CountedMalloc(size); },
                            [](void* memory) { std::free(memory); });
    dtAllocSetCustom([](size_t size, dtAllocHint) { return CountedMalloc(size); },
                     [](void* memory) { std::free(memory); });
    return true;
}();

}  // namespace

// The throwing form below calls this one, so each allocation is counted once. The default array
// forms forward to these two and are counted as well.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedMalloc(size);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

// Walks to the far spot and back for ever, setting its destination every frame as a chasing
// unit does.
class Patrol : public engine::Behaviour {
public:
    glm::vec3 home{0.0f};
    glm::vec3 away{0.0f};

protected:
    void OnObjectUpdate() override {
        // Used without a null check: the object needs a NavAgent before its first update.
        auto* agent = Owner().GetComponent<engine::nav::NavAgent>();
        // A unit without a path is not taken to have arrived, whatever distance it reports.
        if (agent->HasPath() && agent->RemainingDistance() < 0.3f) {
            outbound_ = !outbound_;
        }
        agent->SetDestination(outbound_ ? away : home);
    }

private:
    bool outbound_ = true;
};

class WorldAllocationTest : public physics_testing::PhysicsFixture {};

TEST_F(WorldAllocationTest, ABattleFrameAddsNoAllocations) {
    ASSERT_TRUE(kLibrariesCounted);
    StepPhysics(3);
    long before = allocationCount;
    StepPhysics(30);
    const long emptyFrames = allocationCount - before;

    auto& surface = Rt().CreateObject("Ground").AddComponent<engine::nav::NavMeshSurface>();
    surface.geometry.AddGround({0, 0, 0}, 30.0f, 30.0f);
    ASSERT_TRUE(surface.BuildNavMesh());
    PlaceGround();
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 10; ++i) {
            // Gives ten lanes at z = -9, -7 up to 9 with a unit at each end. The pair in a lane
            // swaps ends, so they meet head-on: (-10, 0, -9) walks to (10, 0, -9) and back.
            const glm::vec3 spot(side == 0 ? -10.0f : 10.0f, 0.0f, -9.0f + 2.0f * i);
            engine::SceneObject& unit = Place("Unit", spot, side == 0 ? kPlayer : kEnemy);
            unit.AddComponent<engine::nav::NavAgent>();
            unit.AddComponent<engine::physics::CapsuleCollider>().SetCenter({0, 1, 0});
            unit.AddComponent<engine::physics::RigidBody>().SetKinematic(true);
            auto& patrol = unit.AddComponent<Patrol>();
            patrol.home = spot;
            patrol.away = glm::vec3(-spot.x, 0.0f, spot.z);
        }
    }
    engine::SceneObject& crate = Place("Crate", {0, 3, 12});
    crate.AddComponent<engine::physics::BoxCollider>();
    crate.AddComponent<engine::physics::RigidBody>();
    StepPhysics(200);

    before = allocationCount;
    StepPhysics(30);
    // Compared with 30 empty frames, so what an idle step allocates is not charged to the units.
    EXPECT_EQ(allocationCount - before, emptyFrames);
    const unsigned mask = Rt().LayerNames().GetMask("player", "enemy");
    // The first ray sizes the broadphase's search stack.
    World().Raycast({-10, 0.5f, -9}, {1, 0, 0}, 1000.0f, mask);
    before = allocationCount;
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(World().Raycast({-10, 0.5f, -9}, {1, 0, 0}, 1000.0f, mask).has_value());
    }
    EXPECT_EQ(allocationCount - before, 0);
}

}  // namespace
