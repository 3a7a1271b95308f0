/*
 * Checks the projectile's flight arithmetic without a runtime or a scene. The flight code keeps no
 * state between calls here: each Advance gets the position, rotation and time flown that the last
 * one returned, and the tests carry them from frame to frame. They cover the share of the way
 * shown, the frame that ends the flight, the limit on turning and the clamping of the share.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "gameplay/battle/bullet_flight.h"

namespace {

struct FlightCase {
    const char* name;
    float lerpTime;
    float dt;
    // The share of the way shown in each frame; the flight ends with the last of them.
    std::vector<float> fractions;
};

TEST(BulletFlightTest, EachFrameShowsTheShareOfTheTimeFlownBeforeItAndTheLastOneEnds) {
    // In the first case the fifth frame starts with 0.5 s flown, shows 0.5 / 0.5 = 1 and ends. In
    // the second the third frame starts at 0.25 s and would pass 0.3 s, so it ends while showing
    // 10/12 of the way.
    const FlightCase cases[] = {
        {"half a second in eighths", 0.5f, 0.125f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"0.3 s in eighths: the end comes before the aim is reached",
         0.3f,
         0.125f,
         {0.0f, 5.0f / 12.0f, 10.0f / 12.0f}},
        {"no flight time arrives in the first frame", 0.0f, 0.02f, {1.0f}},
        {"a negative flight time too", -1.0f, 0.02f, {1.0f}},
        {"a flight time that is not a number too", std::nanf(""), 0.02f, {1.0f}},
    };
    const glm::vec3 start{0.0f, 1.0f, 0.0f};
    // The 12 units along z turn a share into a plain number: 5/12 of the way is z = 5.
    const glm::vec3 aim{0.0f, 1.0f, 12.0f};
    for (const FlightCase& c : cases) {
        glm::vec3 position = start;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float flown = 0.0f;
        for (std::size_t frame = 0; frame < c.fractions.size(); ++frame) {
            const bullet_flight::Step step =
                bullet_flight::Advance(start, aim, position, rotation, flown, c.lerpTime, c.dt);
            EXPECT_NEAR(step.position.z, 12.0f * c.fractions[frame], 1e-4f)
                << c.name << ", frame " << frame;
            EXPECT_EQ(step.finished, frame + 1 == c.fractions.size())
                << c.name << ", frame " << frame;
            position = step.position;
            rotation = step.rotation;
            flown = step.flown;
        }
    }
}

TEST(BulletFlightTest, TheProjectileTurnsAtMost225DegreesASecondTowardsTheAim) {
    // Looking along +z with the aim straight to its right: 4.5 degrees in 0.02 s, and all the
    // way once the turn left is smaller than the step.
    const glm::quat ahead{1.0f, 0.0f, 0.0f, 0.0f};
    const bullet_flight::Step step =
        bullet_flight::Advance({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, ahead, 0.0f, 1.0f, 0.02f);
    const glm::vec3 forward = step.rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(forward, glm::vec3(0, 0, 1)))), 4.5f, 1e-2f);
    // The angle alone doesn't tell left from right; a positive x does.
    EXPECT_GT(forward.x, 0.0f);

    const glm::quat nearly = engine::Transform::LookRotation({std::tan(glm::radians(3.0f)), 0, 1});
    const bullet_flight::Step last =
        bullet_flight::Advance({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, nearly, 0.0f, 1.0f, 0.02f);
    const glm::vec3 facing = last.rotation * glm::vec3(0, 0, 1);
    // Starting 3 degrees to the right, the step adds its 4.5 degrees to make 7.5.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(facing, glm::vec3(0, 0, 1)))), 7.5f, 1e-2f);
}

TEST(BulletFlightTest, FractionsStayBetweenStartAndAim) {
    // A negative time counts as the start, and 3 s of a 1 s flight as the aim.
    EXPECT_FLOAT_EQ(bullet_flight::Fraction(-1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(bullet_flight::Fraction(3.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(bullet_flight::Fraction(0.25f, 1.0f), 0.25f);
}

}  // namespace
