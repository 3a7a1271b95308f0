#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::anim {

enum class ParameterType { Float, Int, Bool, Trigger };

// How an int or float parameter is compared with a transition's threshold.
enum class Condition { Above, Below, Equals, NotEquals };

// A move from one state (or any state) to another when a condition on a parameter holds:
// a trigger set, a bool true, an int or float compared with the threshold. A transition
// without a parameter fires when a non-looping state has played to its end.
struct Transition {
    // Empty: from any state.
    std::string from;
    std::string to;
    std::string parameter;
    float threshold = 0.0f;
    Condition condition = Condition::Above;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
};

// The states, parameters and transitions an animator runs; the first state is the default.
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<std::pair<std::string, ParameterType>> parameters;
    std::vector<Transition> transitions;
};

// What layer 0 is playing.
struct StateInfo {
    int shortNameHash = 0;
    // Time in the state over the clip's length: 0 to 1 on the first play, beyond for loops.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;
};

// Runs one layer of states in the frame's Animation phase, on scaled time times its speed.
// Transitions are immediate; the entered state's clip poses the object at once. A clip's
// curves find their transforms by path the first time they pose, and again only while a path
// leads nowhere. Unknown parameter and state names and a parameter set with the
// wrong type change nothing and log an error line, unless warnings are switched off; refused
// numbers are always reported.
class Animator : public Behaviour {
public:
    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return controller_; }
    // The clips of the controller's states, in state order.
    std::vector<const AnimationClip*> Clips() const;

    float Speed() const { return speed_; }
    // Finite values only; others are refused with an error line.
    void SetSpeed(float speed);

    bool LogWarnings() const { return logWarnings_; }
    void SetLogWarnings(bool logWarnings) { logWarnings_ = logWarnings; }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The same by the parameter's identifier (NameToHash of its name), without comparing names.
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    float GetFloat(int id) const;
    int GetInteger(int id) const;

    bool HasState(int layer, int stateHash) const;
    StateInfo CurrentStateInfo(int layer = 0) const;
    // Jumps to a state at a normalised time.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    // Advances by `deltaTime` seconds of scaled time (the Animation phase calls it).
    void Advance(float deltaTime);

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    struct Parameter {
        std::string name;
        int id = 0;
        ParameterType type;
        float value = 0.0f;
    };
    Parameter* Find(std::string_view name, ParameterType type);
    const Parameter* Find(std::string_view name) const;
    Parameter* Find(int id, ParameterType type);
    const Parameter* Find(int id) const;
    void ReportMissing(int id) const;
    int StateIndex(std::string_view name) const;
    void Enter(int state, float normalizedTime);
    bool TakeTransition(bool clipEnded);
    void PoseCurrent();
    // Calls the current clip's events whose times the playhead passed going from `from` to
    // time_, stopping when one of them changes the state.
    void RaiseEvents(float from, bool ended);

    // The transform each curve of each state drives, found on first use. A copy of the
    // animator (a template copy) starts without them: they belong to the original's objects.
    struct CurveTargets {
        CurveTargets() = default;
        CurveTargets(const CurveTargets&) {}
        CurveTargets& operator=(const CurveTargets&) { return *this; }
        std::vector<std::vector<Ref<Transform>>> byState;
    };
    Transform* CurveTarget(std::size_t state, std::size_t curve);

    AnimatorController controller_;
    CurveTargets curveTargets_;
    std::vector<Parameter> parameters_;
    int state_ = -1;
    // Counts state entries, so an event that enters another state ends the walk of the old one.
    std::uint64_t entries_ = 0;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool logWarnings_ = true;
};

}  // namespace engine::anim
