#pragma once

namespace engine {
class SceneObject;
}
class CLevelData;

namespace content {

// How long the view takes from the start to the battle camera: the main camera rig's blend
// time and every level's camera travel delay.
inline constexpr float kCameraTravelSeconds = 1.0f;

// Adds "Cams" under the level root with the virtual cameras "StartCam" (framing both squads in
// the upper half of the screen, above the merge grid) and "BattleCam" (framing the fight, held
// at x = 0 by a CameraAxisLock), both inactive until the level switches them, and the CCams
// that lists them, linked from `level`.
void AddLevelCameras(engine::SceneObject& root, CLevelData& level);

}  // namespace content
