#include "content/levels/level_cameras.h"

#include <glm/vec3.hpp>

#include "app/levels/c_cams.h"
#include "app/levels/c_level_data.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "gameplay/presentation/camera_axis_lock.h"

namespace content {

namespace {

engine::VirtualCamera& AddCamera(engine::SceneObject& parent, const char* name, glm::vec3 position,
                                 float pitch) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    object.SetActive(false);
    return object.AddComponent<engine::VirtualCamera>();
}

}  // namespace

void AddLevelCameras(engine::SceneObject& root, CLevelData& level) {
    engine::SceneObject& camsObject = root.CreateChild("Cams");
    // High and steep, so that the squads (from z = -6 to 8.5) stand in the upper half of the
    // screen while the grid covers the lower half.
    engine::VirtualCamera& start = AddCamera(camsObject, "StartCam", {0.0f, 16.0f, -22.0f}, 50.0f);
    // Closer, looking at the middle of the ground where the squads meet.
    engine::VirtualCamera& battle = AddCamera(camsObject, "BattleCam", {0.0f, 9.0f, -7.0f}, 45.0f);
    battle.Owner().AddComponent<CameraAxisLock>();
    auto& cams = camsObject.AddComponent<CCams>();
    cams.cams = {&start, &battle};
    cams.cameraTravelDelay = kCameraTravelSeconds;
    level.cams = &cams;
}

}  // namespace content
