#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/shader_property.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Runtime;
class Transform;
struct Plane;
namespace anim {
class Animator;
}
namespace physics {
class Collider;
}
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The game's own small helpers: value remapping and rounding, delayed actions, counter texts,
// random signs and vectors, nearest-object searches, layers, uniform-motion formulas, number
// texts with K and M, pointer-to-world projection, vector algebra, children helpers, tweens,
// disposables, physics queries, sight tests and fixed names and identifiers. It keeps no state.
class U {
public:
    U() = delete;

    // --- Remapping, rounding, delays and text ---

    // v's place between imin and imax, clamped to [0, 1] (0 when they are equal), taken onto
    // [omin, omax].
    static float Remap(float imin, float imax, float omin, float omax, float v);
    // The normalised interpolation of the two rotations at the same clamped place.
    static glm::quat Remap(float imin, float imax, glm::quat omin, glm::quat omax, float v);
    // To hundredths, exact ties to the even hundredth: 0.125 gives 0.12, 0.375 gives 0.38.
    static float RoundTo2Decimals(float num);
    static double RoundTo2(double num);
    // Runs `action` (when set) after `seconds` of scaled time; disposing cancels it.
    static engine::rx::Disposable ActionAfter(float seconds, std::function<void()> action);
    static float DelayedTweenDuration(float duration, float delay, float count) {
        return delay * count + duration;
    }
    // Keeps the first `contextLength` characters of the builder (all of them when it is
    // shorter, none for a negative length), appends `value` and returns the whole text.
    static std::string TextReBuilder(std::string& builder, int contextLength, float value);
    // "a / b", whatever the builder held.
    static std::string TextClearBuilder(std::string& builder, int a, int b);
    static std::string TextStringBuilder(std::string& builder, int a);
    static std::string TextStringBuilder(std::string& builder, std::string_view a);
    // Below 10000 with one decimal or none; above, "0.#" of millions ("M") or thousands ("K"):
    // 15060 gives "15.1K", 2500000 gives "2.5M".
    static std::string FormatNumber(float value, bool isNumbersAfterDecimalPoint);

    // --- Random values, from the Runtime's generator ---

    static int RandomM1toP1();
    static float RandomValue_11();
    static float RandomValue();
    // (random in [-angle, angle], 0, random in [-angle, angle]) normalised; x is drawn first.
    static glm::vec3 GetNormalizedTorque(float angle);
    // x, y and z in [minOffset, maxOffset], drawn in that order.
    static glm::vec3 GetRandVec3(float minOffset, float maxOffset);

    // --- Searches and scene queries ---

    // The mean world position; throws std::invalid_argument for an empty list.
    static glm::vec3 GetCentralPos(const std::vector<engine::Transform*>& transforms);
    // The nearest of `transforms` to `to` other than `to` itself, the earlier on a tie; null
    // when there is no other.
    static engine::Transform* GetNearestTr(const engine::Transform& to,
                                           const std::vector<engine::Transform*>& transforms);
    // The nearest active object with `tag` (other than `except`), the earlier in the scene's
    // order on a tie; null when there is none.
    static engine::SceneObject* GetClosest(glm::vec3 to, std::string_view tag);
    static engine::SceneObject* GetClosest(glm::vec3 to, std::string_view tag,
                                           const engine::SceneObject* except);
    // Whether the collider's object lies in the named layer; false for a name no layer has.
    static bool IsLayer(const engine::physics::Collider& collider, std::string_view layerName);
    // Puts the object itself (not its children) into the named layer.
    static void ToLayer(engine::SceneObject& object, std::string_view layerName);
    static bool IsActive(const engine::tween::TweenHandle& tween) { return tween.IsActive(); }

    // --- Screen points onto planes, along the main camera's rays ---

    // Where the ray through the pointer meets the horizontal plane through `planePoint`; the
    // zero vector when it misses. Without a main camera there is no ray: an error line and the
    // zero vector.
    static glm::vec3 MousePositionToWorldPoint(glm::vec3 planePoint);
    static glm::vec3 MousePositionToWorldPoint(const engine::Plane& plane);
    // The same for a screen point (pixels from the lower-left corner).
    static glm::vec3 ScreenToWorldPoint(glm::vec2 screenPoint, glm::vec3 planePoint);

    // --- Uniform motion (s0, s1 positions; u, w start and end velocities; v velocity;
    // a acceleration; t time). Times are refused with std::invalid_argument where noted. ---

    // Refuses time <= 0.
    static float CalculateUniformVelocity(float space, float time);
    static float CalculateUniformVelocity(float s0, float s1, float time);
    // Refuses a negative time.
    static float CalculateUniformFinalPosition(float s0, float v, float t);
    static float CalculateUniformTime(float s0, float s1, float v) { return (s1 - s0) / v; }
    static float CalculateUniformTime(float distance, float v) { return distance / v; }
    // Refuses t <= 0.
    static float CalculateUniformVariatedVelocity(float s0, float s1, float a, float t);
    // Refuses a negative t.
    static float CalculateUniformVariatedFinalPosition(float s0, float v, float a, float t);
    static float CalculateUniformVariatedActualVelocity(float u, float a, float t) {
        return a * t + u;
    }
    static float CalculateUniformVariatedAcceleration(float u, float w, float t) {
        return (w - u) / t;
    }
    // The first time, not before 0, at which s1 is reached; not a number when it never is.
    static float CalculateUniformVariatedTime(float s0, float s1, float u, float a);
    static float CalculateStartVelocityTorricelli(float w, float a, float d);
    static float CalculateFinalVelocityTorricelli(float u, float a, float d);
    // Makes d its absolute value and returns its sign (+1 for 0).
    static float AdjustDislocationAndGetSignal(float& d);
    static float CalculateTimeWithVelocityAndAcceleration(float u, float w, float a) {
        return (w - u) / a;
    }

    // --- Vector algebra ---

    // The angle in degrees, signed by which side of `planeNormal` vector1 x vector2 lies.
    static float GetAngle(glm::vec3 vector1, glm::vec3 vector2, glm::vec3 planeNormal);
    // With `direction` normalised unless its squared length is exactly 1.
    static float GetDotProduct(glm::vec3 vector, glm::vec3 direction);
    static glm::vec3 RemoveDotVector(glm::vec3 vector, glm::vec3 direction);
    static glm::vec3 ExtractDotVector(glm::vec3 vector, glm::vec3 direction);
    // Turned by the shortest rotation that takes upDirection onto planeNormal.
    static glm::vec3 RotateVectorOntoPlane(glm::vec3 vector, glm::vec3 planeNormal,
                                           glm::vec3 upDirection);
    static glm::vec3 ProjectPointOntoLine(glm::vec3 lineStartPosition, glm::vec3 lineDirection,
                                          glm::vec3 point);
    // Moved toward target by at most speed * deltaTime, never past it.
    static glm::vec3 IncrementVectorTowardTargetVector(glm::vec3 current, float speed,
                                                       float deltaTime, glm::vec3 target);

    // --- Children (the whole hierarchy, inactive objects included) ---

    // Every T below `parent` whose object is not the parent's own; empty for a null parent.
    template <class T>
    static std::vector<T*> GetAllChildren(const engine::Transform* parent);
    // Destroys, at the end of the frame, every object below the parent's own.
    template <class T>
    static void DestroyAllChildren(T* parent);
    // Destroys the object of every T below the parent's own object.
    template <class T>
    static void DestroyAllChildren(engine::Transform* parent);
    // Deactivates every object below the parent's own.
    template <class T>
    static void SetActiveFalseAllChildren(T* parent);

    class Tweens;
    class Disp;
    class Phys;
    class Vision;
    class Anim;
    class CashedProperties;
    class ShaderInt;
    class Tags;

private:
    // Every object below `root`, depth first.
    static void ForEachDescendant(engine::SceneObject& root,
                                  const std::function<void(engine::SceneObject&)>& visit);
    static void DestroyObject(engine::SceneObject& object);
};

// Tweens on an object's transform that start at once.
class U::Tweens {
public:
    Tweens() = delete;

    // Endless turns by `eulerAngles` a second (each loop adding the same turn), linear, the
    // shortest way.
    static engine::tween::Tween Rotate1(engine::SceneObject& object, glm::vec3 eulerAngles);
    // The same, turning through the angles themselves, so beyond 360 degrees.
    static engine::tween::Tween Rotate2(engine::SceneObject& object, glm::vec3 eulerAngles);
    // Endless back and forth of the local x between now and now + moveOffset, `time` each way.
    static engine::tween::Tween MoveX1(engine::SceneObject& object, float moveOffset, float time);
    // One local jump to (x, 0, z) of now; when it lands, the world y moves to 0 over 1 s.
    static engine::tween::Tween Jump(engine::SceneObject& object, float jumpHeight, float time);
    // Rewinds the transform's tweens and ends them, then punches its scale by localScale *
    // scale; punches in quick succession each start from the resting scale.
    static engine::tween::Tween DoPunchScale(engine::ui::RectTransform& target, float scale,
                                             float time);
    // Punches the scale of the text's parent by 0.1 over 0.2 s, after rewinding and ending the
    // tweens of the text's transform and of that parent, so that punches in quick succession
    // leave the parent at its own scale. An empty handle for a text without a parent.
    static engine::tween::Tween PunchTextScale(engine::ui::Text& text);
    // Kills each active one without completing it; empty handles are skipped.
    static void KillTweens(std::initializer_list<engine::tween::TweenHandle> tweens);
    static void CompleteTweens(std::initializer_list<engine::tween::TweenHandle> tweens);
    // Kills the sequence when active; a new empty one of the current Runtime.
    static engine::tween::Sequence RefreshSequence(const engine::tween::Sequence& sequence);
};

class U::Disp {
public:
    Disp() = delete;
    // Disposes each in argument order; empty ones are skipped.
    static void KillDisp(std::initializer_list<engine::rx::Disposable> disposables);
};

// Physics queries through the current Runtime's world.
class U::Phys {
public:
    Phys() = delete;
    static constexpr std::size_t kMaxColliders = 10;

    // The colliders on the layers of `layerMask` that the sphere touches, at most kMaxColliders.
    static std::vector<engine::physics::Collider*> OverlapSphere(glm::vec3 position, float radius,
                                                                 int layerMask);
    // Logs each collider (at most kMaxColliders, any layer) that the sphere touches, and pushes
    // its object's rigid body, unless kinematic, away from `position` with `power` fading to 0
    // at `radius`, lifted by `up`.
    static void CreateExplosion(glm::vec3 position, float radius, float power, float up);
};

class U::Vision {
public:
    Vision() = delete;
    // The target lies within ActiveAng degrees of the player's forward direction.
    static bool Angle(const engine::Transform& player, const engine::Transform& target,
                      float ActiveAng);
    // The target is no farther than ActiveDis; the angle limit plays no part in it.
    static bool Distance(const engine::Transform& player, const engine::Transform& target,
                         float ActiveAng, float ActiveDis);
    // Whether the line from the player to the target is blocked: its first collider does not
    // belong to the target's own object, or it meets no collider at all (so a target without a
    // collider is never seen). The player's own collider, which holds the line's start, is not
    // met. Colliders stand where the last physics step put them.
    static bool CheckBlocked(const engine::Transform& player, const engine::Transform& target);
    // Distance, then Angle, then not CheckBlocked; stops at the first that fails.
    static bool VisionM(const engine::Transform& player, const engine::Transform& target,
                        float ActiveAng, float ActiveDis);
};

// Animator parameter identifiers, each the hash of its own name.
class U::Anim {
public:
    Anim() = delete;
#define U_ANIM(name) static constexpr int name = engine::anim::NameToHash(#name);
    U_ANIM(states)
    U_ANIM(idle)
    U_ANIM(alert)
    U_ANIM(run)
    U_ANIM(jump)
    U_ANIM(look)
    U_ANIM(swing)
    U_ANIM(hit)
    U_ANIM(idleBlend)
    U_ANIM(runBlend)
    U_ANIM(attackBlend)
    U_ANIM(atkMeleeBlend)
    U_ANIM(atkRangeBlend)
    U_ANIM(winBlend)
    U_ANIM(dieBlend)
    U_ANIM(dashBlend)
    U_ANIM(caughtBlend)
    U_ANIM(offset)
    U_ANIM(dance)
    U_ANIM(win)
    U_ANIM(lose)
    U_ANIM(isRunning)
    U_ANIM(attack)
    U_ANIM(meleeAttack)
    U_ANIM(rangeAttack)
    U_ANIM(death)
    U_ANIM(bossWin)
#undef U_ANIM

    // Sets the float parameter "offset" to a random value in [0, 0.7], so that like animators
    // do not move in step.
    static void SetAnimOffset(engine::anim::Animator& animator);
};

class U::CashedProperties {
public:
    CashedProperties() = delete;

    static int EnemiesLayer();
    static int BulletWallLayer();
    static int CellsLayer();
    static constexpr int Run = engine::anim::NameToHash("run");
    static constexpr int Victory = engine::anim::NameToHash("victory");
    static constexpr int BossDeath = engine::anim::NameToHash("bossDeath");
    // The persistent data folder + "/save.dat", and + "/".
    static std::string FilePath();
    static std::string TaskFilePath();

    // The privacy-policy address is publishing configuration, not shipped in the code.
    static constexpr std::string_view PolicyUrl = "";
    static constexpr std::string_view EventLevelStart = "level_start";
    static constexpr std::string_view EventLevelFinish = "level_finish";
    static constexpr std::string_view EventInterstitial = "complete_show_interstitial";
    static constexpr std::string_view EventRewarded = "complete_show_rewarded";
    static constexpr std::string_view EventFireratePowerup = "firerate_bonus";
    static constexpr std::string_view EventNukePowerup = "nuke_bonus";
    static constexpr std::string_view EventLevel_1GetReward = "level_1_player_get_reward";
    static constexpr std::string_view EventLevel_1ShowUpgrades = "level_1_player_show_upgrades";
    static constexpr std::string_view EventLevel_1CloseUpgrades = "level_1_player_close_upgrades";
    static constexpr std::string_view EventLevel_4ClaimButtonPressed =
        "level_4_player_get_ads_bonus";
    static constexpr std::string_view EventLevel_4NoThxButtonPressed = "level_4_player_press_notnx";
    static constexpr std::string_view EventLevel_4ShowLeaderboard =
        "level_4_player_show_leaderboard";
    static constexpr std::string_view EventLevel_4ShowUpgrades = "level_4_player_show_upgrades";
    static constexpr std::string_view EventLevel_4CloseUpgrades = "level_4_player_close_upgrades";
    static constexpr std::string_view ParamLevelNumber = "level_number";
    static constexpr std::string_view ParamLevelName = "level_name";
    static constexpr std::string_view ParamLevelType = "level_type";
    static constexpr std::string_view ParamResult = "result";
    static constexpr std::string_view ParamTime = "time";
    static constexpr std::string_view ParamPlace = "place";
};

// Material property identifiers.
class U::ShaderInt {
public:
    ShaderInt() = delete;
    static constexpr int BaseColor = engine::ShaderPropertyId("_BaseColor");
    static constexpr int Color = engine::ShaderPropertyId("_Color");
    static constexpr int EmissionColor = engine::ShaderPropertyId("_EmissionColor");
};

// Object tags, each spelled as its name.
class U::Tags {
public:
    Tags() = delete;
#define U_TAG(name) static constexpr std::string_view name = #name;
    U_TAG(cell)
    U_TAG(enemySpot)
    U_TAG(player)
    U_TAG(enemy)
    U_TAG(enemyWeapon)
    U_TAG(target)
    U_TAG(wall)
    U_TAG(tree)
    U_TAG(sword)
    U_TAG(bamboo)
    U_TAG(portal)
    U_TAG(wallkill)
    U_TAG(bonusDistance)
    U_TAG(jumpArea)
    U_TAG(floor)
    U_TAG(goal)
    U_TAG(gridData)
    U_TAG(springer)
    U_TAG(gold)
    U_TAG(border)
    U_TAG(bullet)
    U_TAG(bonus)
    U_TAG(chest)
    U_TAG(coin)
    U_TAG(fallingBridge)
    U_TAG(bridgeBlock)
    U_TAG(jumpingWall)
    U_TAG(multiplier)
    U_TAG(money)
    U_TAG(spike)
    U_TAG(football)
    U_TAG(ball)
    U_TAG(forceTrigger)
    U_TAG(gate)
    U_TAG(trap)
    U_TAG(lava)
    U_TAG(spiningBall)
    U_TAG(finish)
    U_TAG(recruit)
    U_TAG(deadBody)
    U_TAG(Default)
    U_TAG(death)
    U_TAG(dead)
    U_TAG(ground)
    U_TAG(attack)
#undef U_TAG
};

// --- template definitions ---

template <class T>
std::vector<T*> U::GetAllChildren(const engine::Transform* parent) {
    std::vector<T*> found;
    if (parent == nullptr) {
        return found;
    }
    for (T* component : parent->Owner().GetComponentsInChildren<T>(true)) {
        if (&component->Owner() != &parent->Owner()) {
            found.push_back(component);
        }
    }
    return found;
}

template <class T>
void U::DestroyAllChildren(T* parent) {
    if (parent != nullptr) {
        ForEachDescendant(parent->Owner(),
                          [](engine::SceneObject& child) { DestroyObject(child); });
    }
}

template <class T>
void U::DestroyAllChildren(engine::Transform* parent) {
    if (parent != nullptr) {
        for (T* component : GetAllChildren<T>(parent)) {
            DestroyObject(component->Owner());
        }
    }
}

template <class T>
void U::SetActiveFalseAllChildren(T* parent) {
    if (parent != nullptr) {
        ForEachDescendant(parent->Owner(),
                          [](engine::SceneObject& child) { child.SetActive(false); });
    }
}
