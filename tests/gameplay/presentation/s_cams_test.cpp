/*
 * Checks which camera of a set is active as a level loads and as weapons arrive, and that an axis
 * lock zeroes one coordinate of a camera's position. The camera tests build a set through the
 * fixture, load level 0, or do both, then act through ChangeCamTo, the LevelLoaded value or the
 * WeaponsReceived event. They compare active flags in list order, start camera first and battle
 * camera second. Where a handmade set has to react by itself, frames are run first so that it can
 * register.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/levels/c_cams.h"
#include "engine/camera/virtual_camera.h"
#include "gameplay/presentation/camera_axis_lock.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

class SCamsTest : public BattleFixture {
protected:
    // A camera set of `count` cameras on an object of its own, none active.
    CCams& MakeSet(int count) {
        engine::SceneObject& object = Rt().CreateObject("Set");
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& child = object.CreateChild("Cam");
            // Cameras start inactive, so an active flag seen later was set by the test or by the
            // code under test.
            child.SetActive(false);
            // The vector grows with each call and the set below takes all of it, so a second call
            // in one test needs a clear first.
            cameras.push_back(&child.AddComponent<engine::VirtualCamera>());
        }
        auto& set = object.AddComponent<CCams>();
        set.cams.assign(cameras.begin(), cameras.end());
        return set;
    }
    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (const engine::VirtualCamera* camera : cameras) {
            active.push_back(camera->Owner().ActiveSelf());
        }
        return active;
    }
    // The level and its set are followed unchecked, so a level must be loaded before this is
    // called.
    CCams& LevelCams() { return *world->world->CurrentLevel.Value()->cams; }
    std::vector<bool> LevelActive() {
        std::vector<bool> active;
        for (const auto& camera : LevelCams().cams) {
            active.push_back(camera->Owner().ActiveSelf());
        }
        return active;
    }

    // Not owned: the cameras belong to child objects of the set, so these pointers must not be
    // followed once that object is destroyed.
    std::vector<engine::VirtualCamera*> cameras;
};

using testing::ElementsAre;

TEST_F(SCamsTest, ChangeCamToLeavesExactlyTheAskedCameraActive) {
    struct Case {
        std::initializer_list<int> activeBefore;
        ECam type;
        std::vector<bool> after;
    };
    // The four starting states of two cameras, each against both types. With {0, 1} and
    // ECam::battle the start camera must go off and the battle camera stay on, which gives {false,
    // true}.
    const Case cases[] = {
        {{}, ECam::start, {true, false}},     {{}, ECam::battle, {false, true}},
        {{0}, ECam::start, {true, false}},    {{0}, ECam::battle, {false, true}},
        {{1}, ECam::start, {true, false}},    {{1}, ECam::battle, {false, true}},
        {{0, 1}, ECam::start, {true, false}}, {{0, 1}, ECam::battle, {false, true}},
    };
    for (const Case& c : cases) {
        // Without this the second case would build a set of four, two of them cameras of the set
        // destroyed in the first.
        cameras.clear();
        CCams& set = MakeSet(2);
        for (int index : c.activeBefore) {
            cameras[static_cast<std::size_t>(index)]->Owner().SetActive(true);
        }
        world->cams->ChangeCamTo(c.type, set);
        EXPECT_EQ(Active(), c.after) << "type " << static_cast<int>(c.type) << ", "
                                     << c.activeBefore.size() << " active before";
        Rt().Destroy(set.Owner());
    }
}

TEST_F(SCamsTest, ALoadedLevelShowsItsStartCameraAndArrivedWeaponsItsBattleCamera) {
    Load(0);
    EXPECT_THAT(LevelActive(), ElementsAre(true, false));
    Bc().WeaponsReceived.Execute({});
    EXPECT_THAT(LevelActive(), ElementsAre(false, true));
    Bc().WeaponsReceived.Execute({});
    EXPECT_THAT(LevelActive(), ElementsAre(false, true)) << "a second arrival keeps the battle";
    // Only the change to loaded picks the start camera; going back to false must not touch the
    // flags.
    world->world->LevelLoaded = false;
    EXPECT_THAT(LevelActive(), ElementsAre(false, true)) << "an unloaded level changes nothing";
    EXPECT_EQ(LevelCams().cameraTravelDelay, 1.0f);
}

TEST_F(SCamsTest, ASetRegisteredBeforeTheLevelIsLoadedSwitchesWhenItIs) {
    Load(0);
    // Load leaves the flag true, so it is lowered here to let the new set register while the level
    // counts as not loaded.
    world->world->LevelLoaded = false;
    CCams& set = MakeSet(2);
    RunFrames(2, kTick);
    EXPECT_THAT(Active(), ElementsAre(false, false));
    // No frame runs before the next check: the set must switch during the assignment itself.
    world->world->LevelLoaded = true;
    EXPECT_THAT(Active(), ElementsAre(true, false));
    Rt().Destroy(set.Owner());
    RunFrames(1, kTick);
    world->world->LevelLoaded = false;
    // A subscription left behind would reach cameras that are gone. The check reads the level's
    // own set, because the pointers in the fixture's vector are no longer valid.
    Bc().WeaponsReceived.Execute({});
    EXPECT_THAT(LevelActive(), ElementsAre(false, true)) << "a destroyed set no longer listens";
}

TEST_F(SCamsTest, AShortListIsReportedAndLeavesNoCameraActive) {
    Load(0);
    // Drops earlier lines, so the counts below cover only what the short set causes.
    ClearLogged();
    CCams& set = MakeSet(1);
    RunFrames(2, kTick);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "lists 1 cameras"), 1);
    EXPECT_THAT(Active(), ElementsAre(true));
    // The battle camera is index 1, which a list of one lacks. Camera 0 is still switched off, so
    // none stays active.
    Bc().WeaponsReceived.Execute({});
    EXPECT_THAT(Active(), ElementsAre(false));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no camera 1"), 1);
    Rt().Destroy(set.Owner());
}

// Nothing is loaded here, so registering fails with one error, and raising LevelLoaded afterwards
// must not reach the set.
TEST_F(SCamsTest, ASetRegisteredWithNoLevelIsReportedAndListensToNothing) {
    CCams& set = MakeSet(2);
    RunFrames(2, kTick);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "No current level or battle container"), 1);
    world->world->LevelLoaded = true;
    EXPECT_THAT(Active(), ElementsAre(false, false));
    Rt().Destroy(set.Owner());
}

TEST_F(SCamsTest, TheAxisLockZeroesXAfterTheBodyStageOnlyWhileEnabled) {
    engine::SceneObject& object = Rt().CreateObject("Locked");
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    auto& lock = object.AddComponent<CameraAxisLock>();
    struct Case {
        engine::CameraStage stage;
        bool enabled;
        float x;
    };
    // Each row starts from x = 3, so 0 shows that the lock acted and 3 that it did not. Only the
    // body stage with the lock enabled gives 0.
    const Case cases[] = {
        {engine::CameraStage::Body, true, 0.0f},
        {engine::CameraStage::Aim, true, 3.0f},
        {engine::CameraStage::Lens, true, 3.0f},
        {engine::CameraStage::Body, false, 3.0f},
    };
    for (const Case& c : cases) {
        lock.SetEnabled(c.enabled);
        // The callback changes the state in place, so each case needs a fresh one.
        engine::CameraState state;
        state.rawPosition = {3.0f, 4.0f, 5.0f};
        lock.PostPipelineStageCallback(camera, c.stage, state, kTick);
        EXPECT_EQ(state.rawPosition, glm::vec3(c.x, 4.0f, 5.0f))
            << static_cast<int>(c.stage) << " " << c.enabled;
    }
    // The last case left the lock disabled. The check below goes through the camera's own
    // evaluation instead of calling the callback directly: (7, 2, 1) must come out as (0, 2, 1).
    lock.SetEnabled(true);
    object.GetTransform().SetPosition({7.0f, 2.0f, 1.0f});
    EXPECT_EQ(camera.Evaluate(kTick).FinalPosition(), glm::vec3(0.0f, 2.0f, 1.0f));
}

}  // namespace
}  // namespace gameplay_test
