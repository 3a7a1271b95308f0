/*
 * Registration sets up a flight in the component's own fields, and the per-frame update then
 * advances each component still marked as flying until its flight is finished. The start point
 * stays fixed while the aim point follows the target, so a step is computed from both ends and the
 * time already flown. The model shown depends on the projectile kind and is switched separately
 * from the movement.
 */
#include "gameplay/battle/s_bullet.h"

#include <glm/geometric.hpp>

#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "gameplay/battle/bullet_flight.h"

using Vessmark::Common::Managers;

namespace {

constexpr float kChakramTurnSeconds = 0.2f;

// The target's aim point while the target is in the battle; a deactivated (dead) or destroyed
// target gives nothing.
bool CurrentAim(const CBullet& b, glm::vec3& aim) {
    // On false the output is left untouched; the callers pass lastAim and rely on it keeping its
    // earlier value.
    const engine::Transform* target = b.targetTr.Get();
    if (target == nullptr || !target->Owner().ActiveInHierarchy()) {
        return false;
    }
    aim = target->Position() + bullet_flight::kAimOffset;
    return true;
}

}  // namespace

engine::Task<> SBullet::OnSystemEnable() {
    _nmWorld = co_await Managers::ResolveAsync<MWorld>();
}

void SBullet::OnComponentRegistered(CBullet& b) {
    lvl = _nmWorld ? _nmWorld->CurrentLevel.Value() : nullptr;
    engine::Transform& tr = b.GetTransform();
    b.startPos = tr.Position();
    b.lerpBuffer = 0.0f;
    // Gives the aim a value of its own flight first, so a target already gone at registration
    // cannot leave the aim of an earlier shot in use.
    b.lastAim = b.startPos;
    if (CurrentAim(b, b.lastAim)) {
        // Taking the offset off again turns the projectile towards the target's position itself,
        // while the flight goes to the raised point.
        const glm::vec3 at = b.lastAim - bullet_flight::kAimOffset;
        // At practically the same point there is no direction to look in, so the rotation is kept.
        if (glm::distance(at, tr.Position()) > 1e-4f) {
            tr.LookAt(at);
        }
    }
    BulletMovement(b);
    // Subscribed once for the projectile's life, so that a reused one subscribes nothing; the
    // kind it flies with now is shown at each registration.
    if (!b.viewBound) {
        b.viewBound = true;
        CBullet* bullet = &b;
        b.type.Subscribe([this, bullet](EProjectile kind) { ShowView(*bullet, kind); })
            .AddTo(b.Owner());
    } else {
        ShowView(b, b.type.Value());
    }
}

void SBullet::OnSystemUpdate() {
    for (CBullet* b : AffectedComponents()) {
        if (b->flying) {
            FlyStep(*b);
        }
    }
}

void SBullet::BulletMovement(CBullet& b) {
    b.flying = true;
}

void SBullet::FlyStep(CBullet& b) {
    // The result is ignored on purpose: without a live target the step uses the aim stored last.
    CurrentAim(b, b.lastAim);
    engine::Transform& tr = b.GetTransform();
    const bullet_flight::Step step =
        bullet_flight::Advance(b.startPos, b.lastAim, tr.Position(), tr.Rotation(), b.lerpBuffer,
                               b.lerpTime, OwningRuntime().Clock().DeltaTime());
    tr.SetPositionAndRotation(step.position, step.rotation);
    b.lerpBuffer = step.flown;
    if (step.finished) {
        // Cleared along with the deactivation, so the update takes no further step until a new
        // registration sets it again.
        b.flying = false;
        b.Owner().SetActive(false);
    }
}

void SBullet::ShowView(CBullet& b, EProjectile kind) {
    // The old spin ends before anything else, so a change from chakram to another kind, or to one
    // without a model, leaves no endless tween running.
    b.spinTween.Kill();
    for (const engine::Ref<engine::SceneObject>& view : b.projectileView) {
        if (view) {
            view->SetActive(false);
        }
    }
    const auto index = static_cast<std::size_t>(kind);
    // The bounds test covers kinds beyond the list: with three views, kind 3 gives null, and the
    // projectile flies on with no model shown.
    engine::SceneObject* view =
        index < b.projectileView.size() ? b.projectileView[index].Get() : nullptr;
    if (view == nullptr) {
        OwningRuntime().Log().Format(engine::LogType::Warning,
                                     "[SBullet] \"{0}\" has no model for the projectile kind {1}",
                                     b.Owner().Name(), static_cast<int>(kind));
        return;
    }
    view->SetActive(true);
    engine::Transform* spinner = view->GetTransform().Parent();
    if (kind == EProjectile::chakram && spinner != nullptr) {
        // One turn of 360 degrees in 0.2 seconds makes five turns a second. A full turn ends at
        // the rotation it began with, so the literal path is needed; a shortest path would not
        // move at all. Linear easing keeps the speed even where the loops join.
        b.spinTween =
            engine::tween::RotateLocalTo(*spinner, glm::vec3(0.0f, -360.0f, 0.0f),
                                         kChakramTurnSeconds, engine::tween::RotationPath::Literal)
                .Relative()
                .WithEase(engine::tween::Ease::Linear)
                .WithLoops(engine::tween::kEndlessLoops)
                .TiedTo(b.Owner());
    }
}
