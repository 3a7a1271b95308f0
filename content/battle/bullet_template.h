#pragma once

namespace engine {
class Resources;
}

namespace content {

// Registers the projectile template "Bullets/Bullet" and its materials:
//   Bullet      CBullet, a SphereCollider (switched off) and a TrailRenderer, on the layer
//               "bullet"
//     Arrow, Bullet, ChakramSpin/Chakram, Rocket, None   the models of EProjectile's kinds, in
//                 its order (CBullet::projectileView); the chakram's parent is what spins
//     Trail 0..5  the trail's segments
void RegisterBulletTemplate(engine::Resources& resources);

}  // namespace content
