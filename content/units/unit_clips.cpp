#include "content/units/unit_clips.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "content/units/unit_body.h"

namespace content {

namespace {

using engine::anim::AnimationClip;
using engine::anim::Condition;
using engine::anim::CurveProperty;
using engine::anim::ParameterType;
using engine::anim::TransformCurve;
using engine::tween::Keyframe;
using engine::tween::KeyframeCurve;

// (time, value) keys with flat tangents: each key is a turning point, eased in and out.
KeyframeCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Keyframe> frames;
    for (const auto& [time, value] : keys) {
        frames.push_back({time, value, 0.0f, 0.0f});
    }
    return KeyframeCurve(std::move(frames));
}

// The parts a clip moves, each by its rotation about x (a swing forwards or backwards; negative
// lifts a limb forwards) as keys over the clip's time. A part the clip does not name rests at 0.
using Swings = std::map<std::string, KeyframeCurve>;

const char* const kMovingParts[] = {"ThighL", "ShinL",     "ThighR",   "ShinR",     "Torso",
                                    "Head",   "UpperArmL", "ForearmL", "UpperArmR", "ForearmR"};

AnimationClip Clip(const char* name, float length, bool loop, const Swings& swings,
                   KeyframeCurve hipsHeight) {
    AnimationClip clip{name, length, loop, {}};
    for (const char* part : kMovingParts) {
        const auto found = swings.find(part);
        clip.curves.push_back({"Body/" + BodyPartPath(BodyPartIndex(part)),
                               CurveProperty::LocalEulerAngles,
                               found != swings.end() ? found->second : Keys({{0.0f, 0.0f}}),
                               Keys({{0.0f, 0.0f}}), Keys({{0.0f, 0.0f}})});
    }
    const glm::vec3 hips = BodyParts()[BodyPartIndex("Hips")].pivot;
    clip.curves.push_back({"Body/Hips", CurveProperty::LocalPosition, Keys({{0.0f, hips.x}}),
                           std::move(hipsHeight), Keys({{0.0f, hips.z}})});
    return clip;
}

float HipsY() {
    return BodyParts()[BodyPartIndex("Hips")].pivot.y;
}

// Standing, breathing; the weapon arm bent so the weapon points ahead.
AnimationClip Idle() {
    return Clip("Idle", 2.0f, true,
                {{"Torso", Keys({{0.0f, 0.0f}, {1.0f, 3.0f}, {2.0f, 0.0f}})},
                 {"UpperArmL", Keys({{0.0f, -4.0f}, {1.0f, 2.0f}, {2.0f, -4.0f}})},
                 {"ForearmL", Keys({{0.0f, -15.0f}})},
                 {"UpperArmR", Keys({{0.0f, -10.0f}, {1.0f, -6.0f}, {2.0f, -10.0f}})},
                 {"ForearmR", Keys({{0.0f, -70.0f}})}},
                Keys({{0.0f, HipsY()}, {1.0f, HipsY() - 0.02f}, {2.0f, HipsY()}}));
}

// Legs and arms swing in opposition, the knees bend on the back swing, the body leans in.
AnimationClip Run() {
    const float t = 0.6f;
    return Clip("Run", t, true,
                {{"ThighL", Keys({{0.0f, -35.0f}, {t / 2, 30.0f}, {t, -35.0f}})},
                 {"ShinL", Keys({{0.0f, 10.0f}, {t / 4, 20.0f}, {t / 2, 60.0f}, {t, 10.0f}})},
                 {"ThighR", Keys({{0.0f, 30.0f}, {t / 2, -35.0f}, {t, 30.0f}})},
                 {"ShinR", Keys({{0.0f, 60.0f}, {t / 2, 10.0f}, {3 * t / 4, 20.0f}, {t, 60.0f}})},
                 {"Torso", Keys({{0.0f, 12.0f}})},
                 {"UpperArmL", Keys({{0.0f, 30.0f}, {t / 2, -30.0f}, {t, 30.0f}})},
                 {"ForearmL", Keys({{0.0f, -60.0f}})},
                 {"UpperArmR", Keys({{0.0f, -35.0f}, {t / 2, 10.0f}, {t, -35.0f}})},
                 {"ForearmR", Keys({{0.0f, -80.0f}})}},
                Keys({{0.0f, HipsY() - 0.04f},
                      {t / 4, HipsY() + 0.03f},
                      {t / 2, HipsY() - 0.04f},
                      {3 * t / 4, HipsY() + 0.03f},
                      {t, HipsY() - 0.04f}}));
}

// A melee swing: the weapon arm goes up behind the head and strikes down ahead.
AnimationClip Attack() {
    return Clip(
        "Attack", 1.0f, true,
        {{"ThighL", Keys({{0.0f, -15.0f}})},
         {"ShinL", Keys({{0.0f, 10.0f}})},
         {"ThighR", Keys({{0.0f, 10.0f}})},
         {"ShinR", Keys({{0.0f, 15.0f}})},
         {"Torso", Keys({{0.0f, 0.0f}, {0.35f, -10.0f}, {0.5f, 18.0f}, {1.0f, 0.0f}})},
         {"UpperArmL", Keys({{0.0f, -20.0f}})},
         {"ForearmL", Keys({{0.0f, -40.0f}})},
         {"UpperArmR", Keys({{0.0f, -20.0f}, {0.35f, -165.0f}, {0.5f, -60.0f}, {1.0f, -20.0f}})},
         {"ForearmR", Keys({{0.0f, -60.0f}, {0.35f, -30.0f}, {0.5f, -5.0f}, {1.0f, -60.0f}})}},
        Keys({{0.0f, HipsY() - 0.05f}}));
}

// A ranged shot: both arms hold the weapon ahead at shoulder height; it kicks up and back.
AnimationClip AttackRange() {
    return Clip("AttackRange", 1.0f, true,
                {{"ThighL", Keys({{0.0f, -12.0f}})},
                 {"ThighR", Keys({{0.0f, 8.0f}})},
                 {"ShinR", Keys({{0.0f, 10.0f}})},
                 {"Torso", Keys({{0.0f, 0.0f}, {0.08f, -8.0f}, {0.4f, 0.0f}})},
                 {"Head", Keys({{0.0f, 5.0f}})},
                 {"UpperArmL", Keys({{0.0f, -75.0f}})},
                 {"ForearmL", Keys({{0.0f, -35.0f}})},
                 {"UpperArmR", Keys({{0.0f, -88.0f}, {0.08f, -112.0f}, {0.4f, -88.0f}})},
                 {"ForearmR", Keys({{0.0f, -4.0f}, {0.08f, -20.0f}, {0.4f, -4.0f}})}},
                Keys({{0.0f, HipsY() - 0.05f}}));
}

// Both arms up, hopping.
AnimationClip Win() {
    return Clip("Win", 0.8f, true,
                {{"ShinL", Keys({{0.0f, 25.0f}, {0.4f, 0.0f}, {0.8f, 25.0f}})},
                 {"ShinR", Keys({{0.0f, 25.0f}, {0.4f, 0.0f}, {0.8f, 25.0f}})},
                 {"ThighL", Keys({{0.0f, -20.0f}, {0.4f, 0.0f}, {0.8f, -20.0f}})},
                 {"ThighR", Keys({{0.0f, -20.0f}, {0.4f, 0.0f}, {0.8f, -20.0f}})},
                 {"UpperArmL", Keys({{0.0f, -150.0f}, {0.4f, -175.0f}, {0.8f, -150.0f}})},
                 {"ForearmL", Keys({{0.0f, -20.0f}})},
                 {"UpperArmR", Keys({{0.0f, -150.0f}, {0.4f, -175.0f}, {0.8f, -150.0f}})},
                 {"ForearmR", Keys({{0.0f, -20.0f}})}},
                Keys({{0.0f, HipsY() - 0.08f}, {0.4f, HipsY() + 0.12f}, {0.8f, HipsY() - 0.08f}}));
}

// Thrown back, once; the ragdoll takes over from the pose it reached.
AnimationClip Die() {
    return Clip("Die", 0.5f, false,
                {{"Torso", Keys({{0.0f, 0.0f}, {0.5f, -35.0f}})},
                 {"Head", Keys({{0.0f, 0.0f}, {0.5f, -25.0f}})},
                 {"UpperArmL", Keys({{0.0f, 0.0f}, {0.5f, -60.0f}})},
                 {"UpperArmR", Keys({{0.0f, 0.0f}, {0.5f, -60.0f}})},
                 {"ShinL", Keys({{0.0f, 0.0f}, {0.5f, 30.0f}})},
                 {"ShinR", Keys({{0.0f, 0.0f}, {0.5f, 30.0f}})}},
                Keys({{0.0f, HipsY()}, {0.5f, HipsY() - 0.15f}}));
}

}  // namespace

engine::anim::AnimatorController UnitController() {
    engine::anim::AnimatorController controller;
    for (AnimationClip clip : {Idle(), Run(), Attack(), AttackRange(), Win(), Die()}) {
        std::string name = clip.name;
        controller.states.push_back({std::move(name), std::move(clip)});
    }
    controller.parameters = {{"states", ParameterType::Int}};
    for (const char* blend : {"idleBlend", "runBlend", "attackBlend", "winBlend", "dieBlend",
                              "atkMeleeBlend", "atkRangeBlend"}) {
        controller.parameters.emplace_back(blend, ParameterType::Float);
    }
    const std::pair<int, const char*> byState[] = {{0, "Idle"}, {1, "Run"}, {3, "Win"}, {4, "Die"}};
    for (const auto& [value, state] : byState) {
        controller.transitions.push_back(
            {"", state, "states", static_cast<float>(value), Condition::Equals});
    }
    // An attack swings; a ranged weapon's (the attack blend 2) aims instead. Taken from every
    // other state, so the two attack states never hand over to each other back and forth.
    for (const char* from : {"Idle", "Run", "Win", "Die", "Attack"}) {
        controller.transitions.push_back(
            {from, "AttackRange", "attackBlend", 2.0f, Condition::Equals});
    }
    for (const char* from : {"Idle", "Run", "Win", "Die"}) {
        controller.transitions.push_back({from, "Attack", "states", 2.0f, Condition::Equals});
    }
    return controller;
}

}  // namespace content
