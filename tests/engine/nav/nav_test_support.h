/*
 * Shared setup for the navigation tests: it creates ground surfaces and agents in the fixture's
 * runtime and gives access to its navigation world. A test builds the mesh itself from the surface
 * it gets back.
 */
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation_world.h"
#include "tests/support/runtime_fixture.h"

namespace nav_testing {

// A 20 by 20 ground around the origin, optionally with a 4 by 2 by 4 box in its middle.
class NavFixture : public testing_support::RuntimeFixture {
protected:
    static constexpr float kDt = 0.02f;

    engine::nav::NavigationWorld& Navigation() { return engine::nav::NavigationWorld::Of(Rt()); }

    // Returns the surface unbuilt, so a test can still move it or change its settings before
    // calling BuildNavMesh. The box centre at y = 1 with height 2 puts its underside on the
    // ground.
    engine::nav::NavMeshSurface& MakeGround(bool withBox, int agentCapacity = 128) {
        auto& surface = Rt().CreateObject("Ground").AddComponent<engine::nav::NavMeshSurface>();
        surface.geometry.AddGround({0, 0, 0}, 20.0f, 20.0f);
        if (withBox) {
            surface.geometry.AddBox({0, 1, 0}, {4, 2, 4});
        }
        surface.settings.agentCapacity = agentCapacity;
        return surface;
    }

    engine::nav::NavAgent& MakeAgent(const std::string& name, glm::vec3 position) {
        engine::SceneObject& object = Rt().CreateObject(name);
        // Placed before the agent component is added, so that the agent starts out at this
        // position and not at the origin.
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::nav::NavAgent>();
    }
};

}  // namespace nav_testing
