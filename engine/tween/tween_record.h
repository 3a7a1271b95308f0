#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/core/property_access.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"

namespace engine::tween::detail {

// What a tween writes. Values travel in a vec4 (see engine/core/property_access.h).
enum class Written : std::uint8_t {
    Nothing,  // a delayed call or a sequence
    Float,    // through the getter and setter of its extras, which are user code
    Target,   // a property of its target, through the record's access table
};

// The path between the start and the end value.
enum class Motion : std::uint8_t {
    Interpolate,
    Punch,  // `end` holds the punch; the value swings around the start and returns to it
    Jump,   // arcs of `jumpPower` above the straight way to `end`
};

inline constexpr std::uint32_t kNoParent = 0xffffffffu;
// Playhead of a tween that has written nothing since it was made, rewound or restarted.
inline constexpr double kUnplayed = -2.0;
// Playhead of a tween that has written its start value while waiting out its delay.
inline constexpr double kAtStart = -1.0;

struct SequenceChild {
    TweenId id;
    float start = 0.0f;
    // The child's delay plus all its loops.
    float length = 0.0f;
    // Reached its end in the current pass, so its completion fired.
    bool finished = false;
};

// What only some tweens need, kept out of the hot record.
struct TweenExtras {
    std::function<float()> getter;
    std::function<void(float)> setter;
    EaseCurve curve;
    std::vector<SequenceChild> children;
    // Where the last child was placed; a joined child starts there too.
    float lastChildStart = 0.0f;
};

// One tween or sequence. The fields a running tween reads every frame come first, so that its
// update touches two cache lines of the record.
struct TweenRecord {
    std::uint32_t generation = 1;
    // Moves on at every rewind, restart and completion, so a playback that ran user code can
    // tell that the tween was set back underneath it.
    std::uint32_t epoch = 0;
    std::uint32_t parent = kNoParent;
    bool alive = false;
    bool isSequence = false;
    bool playing = true;
    bool unscaled = false;
    bool relative = false;
    bool captured = false;
    bool startGiven = false;
    bool linked = false;
    // Sequences: has moved or been rewound or completed, so user code may be running inside
    // its playback; it takes no more children from then on.
    bool sealed = false;
    Written written = Written::Nothing;
    Motion motion = Motion::Interpolate;
    Ease ease = kDefaultEase;
    LoopMode loopMode = LoopMode::Restart;
    // Which of x, y, z a position tween writes.
    std::uint8_t axisMask = 0b111;
    int loops = 1;
    float duration = 0.0f;  // sequences: the length of one loop
    float delay = 0.0f;
    double elapsed = 0.0;
    // Leaves: the time of the value last written; sequences: the playhead.
    double playhead = kUnplayed;
    Ref<Object> target;
    // For Written::Target: how to read and write the target's property.
    const PropertyAccess* access = nullptr;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};

    glm::vec4 end{0.0f};
    std::int64_t loopIndex = 0;  // sequences: the loop being played
    float jumpPower = 0.0f;
    int jumpCount = 1;
    int vibrato = 10;
    float elasticity = 1.0f;
    Ref<Object> link;
    std::function<void()> onDone;
    std::unique_ptr<TweenExtras> extras;

    TweenExtras& Extras() {
        if (!extras) {
            extras = std::make_unique<TweenExtras>();
        }
        return *extras;
    }
};

}  // namespace engine::tween::detail
