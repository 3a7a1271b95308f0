#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/private_state.h"

namespace engine::nav {

struct NavigationAccess;

namespace detail {
struct AgentState;
}

// A walker on the navigation mesh, moving its object; see NavigationWorld for when it moves. It
// joins the crowd when enabled (at the mesh point nearest to its object) and leaves it when
// disabled. Bad numbers given to a setter are refused with an error line.
class NavAgent : public Behaviour {
public:
    NavAgent() = default;
    NavAgent(const NavAgent&) = default;
    NavAgent& operator=(const NavAgent&) = default;
    ~NavAgent() override;

    // Metres per second at most; 0 keeps it in place (its path is still found).
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    // Degrees per second it turns its object towards where it walks, when it turns it at all.
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

    // Finds the path to the mesh point nearest `destination` now and starts walking it (unless
    // stopped). False, with a warning, when the agent or the destination is off the mesh.
    bool SetDestination(glm::vec3 destination);
    // Where the path ends (the mesh point nearest to the requested destination).
    glm::vec3 Destination() const;
    bool HasPath() const;
    // Along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const;

    // A stopped agent stands where it is at once and keeps its destination; going on finds the
    // path again from where it stands.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    glm::vec3 Velocity() const;
    bool IsOnNavMesh() const;
    // Puts the agent at the mesh point nearest `position`, keeping its destination.
    bool Warp(glm::vec3 position);

private:
    friend struct NavigationAccess;

    void OnObjectEnabled() final;
    void OnObjectDisabled() final;
    void ParametersChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool updateRotation_ = true;
    bool stopped_ = false;
    PrivateState<detail::AgentState> state_;
};

}  // namespace engine::nav
