// Agents on the mesh: paths found at once, movement in the navigation phase, stopping, speed,
// the unit's own rotation winning, agents that join late or move by other means.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "tests/engine/nav/nav_test_support.h"

namespace {

using engine::nav::NavAgent;

class NavAgentTest : public nav_testing::NavFixture {};

TEST_F(NavAgentTest, TheRemainingDistanceIsRightAtOnceAndShrinksToNothingOnArrival) {
    ASSERT_TRUE(MakeGround(true).BuildNavMesh());
    NavAgent& agent = MakeAgent("Unit", {-8, 0, 0});
    agent.SetSpeed(4.0f);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));

    // Asked of the mesh rather than written as 16, because the box in the middle makes the way
    // longer than the straight line.
    const float expected = *Navigation().PathLength({-8, 0, 0}, {8, 0, 0});
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), expected, 0.05f);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(-8, 0, 0)) << "it moves in a frame";

    Step(kDt);
    EXPECT_GT(agent.GetTransform().Position().x, -8.0f);
    EXPECT_LT(agent.RemainingDistance(), expected);

    // 400 frames of 0.02 are 8 seconds, while about 17 units at speed 4 take little more than 4,
    // so there is room for speeding up and slowing down.
    ASSERT_TRUE(RunUntil([&] { return agent.RemainingDistance() < 0.05f; }, 400, kDt));
    EXPECT_NEAR(agent.GetTransform().Position().x, 8.0f, 0.1f);
    EXPECT_NEAR(agent.GetTransform().Position().z, 0.0f, 0.1f);
    EXPECT_NEAR(agent.Destination().x, 8.0f, 1e-3f);
}

TEST_F(NavAgentTest, AStoppedAgentStandsAndKeepsItsDestinationThenGoesOn) {
    ASSERT_TRUE(MakeGround(false).BuildNavMesh());
    NavAgent& agent = MakeAgent("Unit", {-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    RunFrames(20, kDt);
    agent.SetStopped(true);
    // Saved after the stop and compared exactly below: a stopped agent may not drift at all, even
    // though it keeps its path.
    const glm::vec3 held = agent.GetTransform().Position();
    const float remaining = agent.RemainingDistance();
    RunFrames(20, kDt);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_NEAR(agent.RemainingDistance(), remaining, 1e-3f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));

    ASSERT_TRUE(agent.SetDestination({8, 0, 5})) << "a stopped agent still finds paths";
    // The new path starts where the agent stands. The ground has no box here, so its length is the
    // straight distance from the held position.
    EXPECT_NEAR(agent.RemainingDistance(), glm::distance(held, glm::vec3(8, 0, 5)), 0.05f);
    RunFrames(5, kDt);
    EXPECT_EQ(agent.GetTransform().Position(), held);

    agent.SetStopped(false);
    ASSERT_TRUE(RunUntil([&] { return agent.RemainingDistance() < 0.05f; }, 400, kDt));
    EXPECT_NEAR(agent.GetTransform().Position().z, 5.0f, 0.1f);
}

TEST_F(NavAgentTest, SpeedZeroAndTimeScaleZeroKeepItInPlace) {
    ASSERT_TRUE(MakeGround(false).BuildNavMesh());
    NavAgent& still = MakeAgent("Still", {-8, 0, 0});
    still.SetSpeed(0.0f);
    ASSERT_TRUE(still.SetDestination({8, 0, 0}));
    NavAgent& walker = MakeAgent("Walker", {-8, 0, 5});
    ASSERT_TRUE(walker.SetDestination({8, 0, 5}));
    RunFrames(30, kDt);
    EXPECT_NEAR(still.GetTransform().Position().x, -8.0f, 1e-3f);
    EXPECT_NEAR(still.RemainingDistance(), 16.0f, 0.05f);
    const glm::vec3 walked = walker.GetTransform().Position();
    // 30 frames are 0.6 seconds. With the default speed 3.5 and a steady acceleration of 8, top
    // speed comes after 0.44 seconds and the walk is about 1.33 units, to x = -6.67. This proves
    // that frames did move agents, so the one with speed zero stood still for its own reason.
    EXPECT_GT(walked.x, -7.0f);

    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(30, kDt);
    // Frames still run at time scale zero but carry no scaled time, so the position must match to
    // the last bit, with no tolerance.
    EXPECT_EQ(walker.GetTransform().Position(), walked);
}

// Turns its object to face -z in every update, as a unit looks at its target.
class FacesBack : public engine::Behaviour {
public:
    glm::vec3 positionSeen{0.0f};

protected:
    void OnObjectUpdate() override {
        // Stored during the update so the test can compare it with the position after the frame;
        // if the agent moved later in the frame, the two would differ.
        positionSeen = GetTransform().Position();
        GetTransform().SetForward({0, 0, -1});
    }
};

TEST_F(NavAgentTest, AgentsMoveBeforeUpdateSoTheUnitsOwnLookRotationWins) {
    ASSERT_TRUE(MakeGround(false).BuildNavMesh());
    NavAgent& agent = MakeAgent("Unit", {-8, 0, 0});
    auto& looker = agent.Owner().AddComponent<FacesBack>();
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    for (int frame = 0; frame < 30; ++frame) {
        Step(kDt);
        EXPECT_EQ(looker.positionSeen, agent.GetTransform().Position())
            << "the update sees the position of this frame";
        // The agent walks towards +x and would turn that way. Seeing -z after the frame means the
        // update wrote the rotation last.
        EXPECT_NEAR(agent.GetTransform().Forward().z, -1.0f, 1e-4f);
    }
    EXPECT_GT(agent.GetTransform().Position().x, -7.0f);

    looker.SetEnabled(false);
    // By the end 90 frames, or 1.8 seconds, have passed. The 16 units need more than 4.5 seconds
    // at speed 3.5, so the agent is still walking when its direction is read.
    RunFrames(60, kDt);
    EXPECT_GT(agent.GetTransform().Forward().x, 0.99f) << "on its own it turns to where it walks";
}

TEST_F(NavAgentTest, AgentsEnabledBeforeTheMeshJoinItWhenItIsBuilt) {
    NavAgent& agent = MakeAgent("Early", {-8, 0, 0});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({8, 0, 0}));
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "off the navigation mesh"), 1);
    // Zero also stands for having no path, so a small remaining distance alone does not prove
    // arrival. The tests that wait for arrival first assert that SetDestination succeeded.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);

    ASSERT_TRUE(MakeGround(false).BuildNavMesh());
    // Building the mesh is enough for the waiting agent to join; no frame runs in between. The
    // refused destination is not remembered and has to be set again.
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    EXPECT_NEAR(agent.RemainingDistance(), 16.0f, 0.05f);
}

TEST_F(NavAgentTest, OffMeshDestinationsAndBadNumbersAreRefused) {
    ASSERT_TRUE(MakeGround(false).BuildNavMesh());
    NavAgent& agent = MakeAgent("Unit", {-8, 0, 0});
    EXPECT_FALSE(agent.SetDestination({50, 0, 0}));
    // The ground ends at x = 10, so 50 is out of reach. An unreachable place is a warning, while
    // the bad numbers below are errors.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "no path to (50, 0, 0)"), 1);
    EXPECT_FALSE(agent.HasPath());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(agent.SetDestination({nan, 0, 0}));
    agent.SetSpeed(-1.0f);
    agent.SetSpeed(std::numeric_limits<float>::infinity());
    agent.SetAcceleration(0.0f);
    agent.SetRadius(nan);
    EXPECT_EQ(agent.Speed(), 3.5f);
    EXPECT_EQ(agent.Acceleration(), 8.0f);
    EXPECT_EQ(agent.Radius(), 0.5f);
    // One error from the NaN destination, two from the speeds, one from the acceleration and one
    // from the radius. Zero is refused for acceleration though it is a valid speed, and the old
    // values stay after a refusal.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "NavAgent on \"Unit\""), 5);
}

TEST_F(NavAgentTest, AnAgentMovedByOtherCodeWalksOnFromThere) {
    ASSERT_TRUE(MakeGround(false).BuildNavMesh());
    NavAgent& agent = MakeAgent("Unit", {-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    RunFrames(10, kDt);
    // The destination is not set again: the agent has to notice the jump and plan from its new
    // place. From (0, 0, 6) to (8, 0, 0) is 10 units, and one frame at speed 3.5 covers at most
    // 0.07, well inside the tolerances.
    agent.GetTransform().SetPosition({0, 0, 6});
    Step(kDt);
    EXPECT_NEAR(agent.GetTransform().Position().z, 6.0f, 0.2f);
    EXPECT_NEAR(agent.RemainingDistance(), glm::distance(glm::vec3(0, 0, 6), glm::vec3(8, 0, 0)),
                0.3f);
    ASSERT_TRUE(RunUntil([&] { return agent.RemainingDistance() < 0.05f; }, 400, kDt));
}

TEST_F(NavAgentTest, TheCrowdGrowsPastItsCapacityAndAgentsLeaveWhenDisabled) {
    ASSERT_TRUE(MakeGround(false, 2).BuildNavMesh());
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        // The z values run -8, -5, -2, 1, 4. Lanes 3 apart leave 2 units between agents of radius
        // 0.5, so they can walk side by side without blocking each other.
        agents.push_back(&MakeAgent("Unit", {-8.0f, 0.0f, -8.0f + 3.0f * i}));
    }
    EXPECT_EQ(Navigation().AgentCount(), 5u);
    for (NavAgent* agent : agents) {
        EXPECT_TRUE(agent->IsOnNavMesh());
        ASSERT_TRUE(agent->SetDestination(agent->GetTransform().Position() + glm::vec3(16, 0, 0)));
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            for (NavAgent* agent : agents) {
                if (agent->RemainingDistance() > 0.05f) {
                    return false;
                }
            }
            return true;
        },
        600, kDt));

    agents[0]->Owner().SetActive(false);
    Rt().Destroy(agents[1]->Owner());
    Step(kDt);
    // Five agents less the deactivated one and the destroyed one. The pointer agents[1] must not
    // be used from here on.
    EXPECT_EQ(Navigation().AgentCount(), 3u);
    agents[0]->Owner().SetActive(true);
    EXPECT_TRUE(agents[0]->IsOnNavMesh());
    // Leaving the mesh drops the path, so code that reactivates a unit has to give it a
    // destination again.
    EXPECT_FALSE(agents[0]->HasPath()) << "a fresh start on the mesh";
}

}  // namespace
