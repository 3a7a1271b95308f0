/*
 * The agent's side of navigation: it holds the walking parameters and passes requests on to the
 * navigation world. The shared record, AgentState, exists from enabling to disabling, and its
 * crowdIndex is the link to the Detour crowd, with -1 for an agent that is off the mesh. Setters
 * store the field first and then push it to the crowd, because the world reads the parameters back
 * from the agent. Movement itself happens in the world's step, which also refreshes the remaining
 * distance read here.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/nav/detour_world.h"

namespace engine::nav {

NavAgent::~NavAgent() = default;

// The state must be in the world's list before Join: if the crowd is full, Join makes a larger one
// and adds the agents from that list. The deleter is given here, where AgentState is a complete
// type.
void NavAgent::OnObjectEnabled() {
    NavigationWorld::Impl& world = NavigationAccess::WorldOf(OwningRuntime());
    auto* state = new detail::AgentState;
    state->agent = this;
    state_.Reset(state, [](detail::AgentState* s) { delete s; });
    world.agents.push_back(state);
    world.Join(*state);
}

// The order matters: the crowd slot is given back while the state still knows its index, and the
// list drops the pointer before the state goes, since each step walks that list.
void NavAgent::OnObjectDisabled() {
    NavigationWorld::Impl& world = NavigationAccess::WorldOf(OwningRuntime());
    detail::AgentState* state = state_.Get();
    if (state == nullptr) {
        return;
    }
    world.Leave(*state);
    world.agents.erase(std::remove(world.agents.begin(), world.agents.end(), state),
                       world.agents.end());
    state_.Reset();
}

// Off the mesh there is nothing to update; Join reads the current fields when the agent gets its
// crowd slot.
void NavAgent::ParametersChanged() {
    detail::AgentState* state = state_.Get();
    if (state == nullptr || state->crowdIndex < 0) {
        return;
    }
    NavigationWorld::Impl& world = NavigationAccess::WorldOf(OwningRuntime());
    const dtCrowdAgentParams params = world.ParamsOf(*this);
    world.crowd->updateAgentParameters(state->crowdIndex, &params);
}

void NavAgent::SetSpeed(float speed) {
    if (AcceptNumber(*this, "speed", speed, NumberRange::AtLeast(0.0f))) {
        speed_ = speed;
        ParametersChanged();
    }
}

void NavAgent::SetAcceleration(float acceleration) {
    if (AcceptNumber(*this, "acceleration", acceleration, NumberRange::Above(0.0f))) {
        acceleration_ = acceleration;
        ParametersChanged();
    }
}

// Not pushed to the crowd: the world turns the object itself and reads this value in each step.
void NavAgent::SetAngularSpeed(float degreesPerSecond) {
    if (AcceptNumber(*this, "angular speed", degreesPerSecond, NumberRange::AtLeast(0.0f))) {
        angularSpeed_ = degreesPerSecond;
    }
}

void NavAgent::SetRadius(float radius) {
    if (AcceptNumber(*this, "radius", radius, NumberRange::Above(0.0f))) {
        radius_ = radius;
        ParametersChanged();
    }
}

void NavAgent::SetHeight(float height) {
    if (AcceptNumber(*this, "height", height, NumberRange::Above(0.0f))) {
        height_ = height;
        ParametersChanged();
    }
}

// A refused destination leaves an earlier path in force, since Plan changes the agent only after
// its search has found something. A destination that cannot be reached fully still counts as
// success, with the path ending as near as the search got.
bool NavAgent::SetDestination(glm::vec3 destination) {
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) ||
        !std::isfinite(destination.z)) {
        OwningRuntime().Log().Error(
            fmt::format("NavAgent on \"{}\": the destination must be finite", Name()));
        return false;
    }
    detail::AgentState* state = state_.Get();
    if (state == nullptr || state->crowdIndex < 0) {
        OwningRuntime().Log().Warning(fmt::format(
            "NavAgent on \"{}\": a destination was set while the agent is off the navigation "
            "mesh",
            Name()));
        return false;
    }
    if (!NavigationAccess::WorldOf(OwningRuntime()).Plan(*state, destination)) {
        OwningRuntime().Log().Warning(fmt::format("NavAgent on \"{}\": no path to ({}, {}, {})",
                                                  Name(), destination.x, destination.y,
                                                  destination.z));
        return false;
    }
    return true;
}

// Answers from the kept destination even while the agent is off the mesh, when HasPath is already
// false; without one it gives the object's own position.
glm::vec3 NavAgent::Destination() const {
    const detail::AgentState* state = state_.Get();
    return state != nullptr && state->hasPath ? state->destination : GetTransform().Position();
}

bool NavAgent::HasPath() const {
    const detail::AgentState* state = state_.Get();
    return state != nullptr && state->hasPath && state->crowdIndex >= 0;
}

float NavAgent::RemainingDistance() const {
    return HasPath() ? state_.Get()->remaining : 0.0f;
}

// The flag is stored before anything else because ParamsOf turns it into a top speed of 0. Off the
// mesh the flag alone is enough, as Join applies it later.
void NavAgent::SetStopped(bool stopped) {
    if (stopped_ == stopped) {
        return;
    }
    stopped_ = stopped;
    detail::AgentState* state = state_.Get();
    if (state == nullptr || state->crowdIndex < 0) {
        return;
    }
    NavigationWorld::Impl& world = NavigationAccess::WorldOf(OwningRuntime());
    if (stopped) {
        world.Halt(*state);
        return;
    }
    // The top speed is restored first, then the path is searched afresh from where the agent
    // stands.
    ParametersChanged();
    if (state->hasPath) {
        world.Plan(*state, state->destination);
    }
}

glm::vec3 NavAgent::Velocity() const {
    const detail::AgentState* state = state_.Get();
    if (state == nullptr || state->crowdIndex < 0) {
        return glm::vec3(0.0f);
    }
    const float* velocity =
        NavigationAccess::WorldOf(OwningRuntime()).crowd->getAgent(state->crowdIndex)->vel;
    return {velocity[0], velocity[1], velocity[2]};
}

bool NavAgent::IsOnNavMesh() const {
    const detail::AgentState* state = state_.Get();
    return state != nullptr && state->crowdIndex >= 0;
}

// Leaving and joining again finds the mesh point anew and replans to the kept destination. The
// object is moved even when no mesh is near; the result is then false, and later steps go on
// trying to join.
bool NavAgent::Warp(glm::vec3 position) {
    detail::AgentState* state = state_.Get();
    if (state == nullptr) {
        return false;
    }
    GetTransform().SetPosition(position);
    NavigationWorld::Impl& world = NavigationAccess::WorldOf(OwningRuntime());
    world.Leave(*state);
    world.Join(*state);
    return state->crowdIndex >= 0;
}

}  // namespace engine::nav
