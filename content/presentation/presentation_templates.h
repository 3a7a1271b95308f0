#pragma once

namespace engine {
class Resources;
class SceneObject;
class SpawnPool;
}  // namespace engine

namespace content {

// Registers the battle's one-shot effects, each a particle system on the template's root
// (children add to some), under the core configuration's paths: "Fx/Hit", "Fx/HitLaserSword",
// "Fx/ExplosionFlareGun", "Fx/GetWeapon" and "Fx/UiWeaponUpgrade"; and the hit-money text
// "Gui/FloatingText": a CFloatingText and a LookAtCameraHitMoney on the root, over a world-space
// "Canvas" with its "Text".
void RegisterPresentationTemplates(engine::Resources& resources);

// Adds those templates to the effect pool with the instances a busy fight needs made up front.
void PreloadPresentation(engine::SpawnPool& effects, engine::Resources& resources);

// Adds "HealthBar" above the unit at `unitRoot`: a world-space canvas facing the camera
// (LookAtCamera) with a CanvasGroup and a CHealthBarView, over a dark "Background" and the
// filled image "Bar".
void AddHealthBar(engine::SceneObject& unitRoot);

}  // namespace content
