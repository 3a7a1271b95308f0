/*
 * Plays the states of a controller on the animator's object. Advance, the step for one frame,
 * tries the transitions, moves the clock, poses the object, calls the events that were reached
 * and, when the clip has ended, tries the transitions again. States are entered through Enter,
 * which sets the clock and poses at once. Enter and SetController raise the entry counter, so code
 * that has run a callback can compare it and learn whether its state and its references into the
 * controller still hold. Parameter values of every type are stored as floats.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine::anim {

namespace {

// Asked only for Float and Int parameters. The comparisons are strict and exact: with a threshold
// of 1, a value of 1 satisfies neither Above nor Below.
bool Holds(Condition condition, float value, float threshold) {
    switch (condition) {
        case Condition::Above:
            return value > threshold;
        case Condition::Below:
            return value < threshold;
        case Condition::Equals:
            return value == threshold;
        case Condition::NotEquals:
            return value != threshold;
    }
    return false;
}

// The transform below `root` that the names of `path`, split at '/', lead to one child at a
// time; `root` itself for an empty path, null where a name is missing.
Transform* FindByPath(Transform& root, std::string_view path) {
    SceneObject* at = &root.Owner();
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        SceneObject* next = nullptr;
        // The first child with the name wins. There is no going back to try a later sibling of the
        // same name if the rest of the path is missing below this one.
        for (std::size_t i = 0; i < at->ChildCount() && next == nullptr; ++i) {
            if (at->Child(i).Name() == name) {
                next = &at->Child(i);
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        // The last name needs its own case: npos + 1 wraps to 0, so substr would return the same
        // name again instead of ending the walk.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &at->GetTransform();
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    // CurveTarget rebuilds this cache only when the number of states differs, so without the clear
    // a new controller with as many states would keep the old one's targets.
    curveTargets_.byState.clear();
    parameters_.clear();
    for (const auto& [name, type] : controller_.parameters) {
        // Every parameter starts at zero; values set under the previous controller are not carried
        // over.
        parameters_.push_back({name, NameToHash(name), type, 0.0f});
    }
    state_ = -1;
    // Counted here as well as in Enter, because a controller without states never reaches Enter,
    // yet an event loop that is calling into this method must still notice that its clip is gone.
    ++entries_;
    if (!controller_.states.empty()) {
        Enter(0, 0.0f);
    }
}

// One pointer per state, in state order. They point into the held controller, so they are good
// only until the next SetController.
std::vector<const AnimationClip*> Animator::Clips() const {
    std::vector<const AnimationClip*> clips;
    for (const AnimatorState& state : controller_.states) {
        clips.push_back(&state.clip);
    }
    return clips;
}

void Animator::SetSpeed(float speed) {
    // A NaN speed would turn the clock into NaN at the next Advance, and it would stay so until a
    // state is entered. Zero and negative speeds are accepted.
    if (!std::isfinite(speed)) {
        OwningRuntime().Log().Error(fmt::format("Animator: refused speed on \"{0}\"", Name()));
        return;
    }
    speed_ = speed;
}

Animator::Parameter* Animator::Find(std::string_view name, ParameterType type) {
    for (Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            if (parameter.type == type) {
                return &parameter;
            }
            // A parameter of the right name but another type counts as missing: the setter changes
            // nothing and the same error is logged.
            break;
        }
    }
    if (logWarnings_) {
        OwningRuntime().Log().Error(
            fmt::format("Animator on \"{0}\" has no parameter \"{1}\" of that type", Name(), name));
    }
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    // The old value stays. A stored NaN would make every NotEquals condition hold and no other
    // comparison.
    if (!std::isfinite(value)) {
        OwningRuntime().Log().Error(fmt::format("Animator: refused value for \"{0}\"", name));
        return;
    }
    if (Parameter* parameter = Find(name, ParameterType::Float)) {
        parameter->value = value;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* parameter = Find(name, ParameterType::Int)) {
        parameter->value = static_cast<float>(value);
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = Find(name, ParameterType::Bool)) {
        parameter->value = value ? 1.0f : 0.0f;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* parameter = Find(name, ParameterType::Trigger)) {
        // The trigger stays set until a transition uses it or ResetTrigger clears it, so it may
        // fire many frames later.
        parameter->value = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = Find(name, ParameterType::Trigger)) {
        parameter->value = 0.0f;
    }
}

// Reading ignores the parameter's type and logs nothing; a missing parameter reads as 0.
float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter != nullptr ? parameter->value : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    // The fraction is cut off towards zero: a Float of 2.9 reads as 2.
    return static_cast<int>(GetFloat(name));
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

// Identifiers are the name hashes stored by SetController. If two names shared a hash, the first
// one declared would be found.
Animator::Parameter* Animator::Find(int id, ParameterType type) {
    for (Parameter& parameter : parameters_) {
        if (parameter.id == id) {
            if (parameter.type == type) {
                return &parameter;
            }
            break;
        }
    }
    ReportMissing(id);
    return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.id == id) {
            return &parameter;
        }
    }
    return nullptr;
}

void Animator::ReportMissing(int id) const {
    if (logWarnings_) {
        OwningRuntime().Log().Error(fmt::format(
            "Animator on \"{0}\" has no parameter with identifier {1} of that type", Name(), id));
    }
}

void Animator::SetFloat(int id, float value) {
    if (!std::isfinite(value)) {
        OwningRuntime().Log().Error(
            fmt::format("Animator: refused value for the parameter with identifier {0}", id));
        return;
    }
    if (Parameter* parameter = Find(id, ParameterType::Float)) {
        parameter->value = value;
    }
}

void Animator::SetInteger(int id, int value) {
    if (Parameter* parameter = Find(id, ParameterType::Int)) {
        parameter->value = static_cast<float>(value);
    }
}

float Animator::GetFloat(int id) const {
    const Parameter* parameter = Find(id);
    return parameter != nullptr ? parameter->value : 0.0f;
}

int Animator::GetInteger(int id) const {
    return static_cast<int>(GetFloat(id));
}

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controller_.states.size(); ++i) {
        if (controller_.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    // There is a single layer, numbered 0.
    if (layer != 0) {
        return false;
    }
    for (const AnimatorState& state : controller_.states) {
        if (NameToHash(state.name) == stateHash) {
            return true;
        }
    }
    return false;
}

StateInfo Animator::CurrentStateInfo(int layer) const {
    if (layer != 0 || state_ < 0) {
        return {};
    }
    const AnimatorState& state = controller_.states[static_cast<std::size_t>(state_)];
    const float length = state.clip.length;
    // The normalized time is not wrapped for a looping clip: 5 seconds into a clip of length 2
    // gives 2.5, that is, two full loops and a half. A clip of zero length reports 1.
    return {NameToHash(state.name), length > 0.0f ? time_ / length : 1.0f, length, state.clip.loop,
            state.speed};
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = StateIndex(state);
    if (index < 0) {
        if (logWarnings_) {
            OwningRuntime().Log().Error(
                fmt::format("Animator on \"{0}\" has no state \"{1}\"", Name(), state));
        }
        return;
    }
    // Playing the current state restarts it at the given time.
    Enter(index, normalizedTime);
}

// Needs a valid state index. The time is a fraction of the clip: 0.5 of a 4-second clip starts at
// 2 seconds. Events before that point are not called.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    ++entries_;
    time_ = normalizedTime * controller_.states[static_cast<std::size_t>(state)].clip.length;
    PoseCurrent();
}

bool Animator::TakeTransition(bool clipEnded) {
    const std::string& current = controller_.states[static_cast<std::size_t>(state_)].name;
    // The order of the list is the priority: the first transition that fires is taken and the rest
    // are not tried.
    for (const Transition& transition : controller_.transitions) {
        if (!transition.from.empty() && transition.from != current) {
            continue;
        }
        bool fires = false;
        Parameter* consumed = nullptr;
        if (transition.parameter.empty()) {
            // Without a parameter, a transition waits for the clip's end, and it must name the
            // state it leaves; one with an empty source never fires this way.
            fires = clipEnded && !transition.from.empty();
        } else {
            // This Find does not log, so a transition naming an unknown parameter is skipped
            // without an error each frame.
            auto* parameter = const_cast<Parameter*>(Find(transition.parameter));
            if (parameter == nullptr) {
                continue;
            }
            fires =
                parameter->type == ParameterType::Trigger || parameter->type == ParameterType::Bool
                    ? parameter->value != 0.0f
                    : Holds(transition.condition, parameter->value, transition.threshold);
            consumed = parameter->type == ParameterType::Trigger ? parameter : nullptr;
        }
        const int target = StateIndex(transition.to);
        // A trigger may restart the state it leads to; other conditions would hold every frame.
        if (fires && target >= 0 && (target != state_ || consumed != nullptr)) {
            // The trigger is cleared only when its transition is really taken; with an unknown
            // target it stays set.
            if (consumed != nullptr) {
                consumed->value = 0.0f;
            }
            Enter(target, 0.0f);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (state_ < 0) {
        return;
    }
    TakeTransition(false);
    // Read after the transitions, so a state entered just now already advances by this frame's
    // time.
    const AnimatorState& state = controller_.states[static_cast<std::size_t>(state_)];
    const float from = time_;
    time_ += deltaTime * speed_ * state.speed;
    // Stays true on each later frame while the clip rests at its end, so a transition waiting on
    // another condition is not the only way out: the end transitions are tried again too.
    const bool ended = !state.clip.loop && time_ >= state.clip.length;
    if (ended) {
        time_ = std::min(time_, state.clip.length);
    }
    const std::uint64_t entry = entries_;
    PoseCurrent();
    RaiseEvents(from, ended);
    // If the pose or an event entered a state, the end belonged to the earlier one and must not
    // move the new state on.
    if (ended && entry == entries_) {
        TakeTransition(true);
    }
}

void Animator::RaiseEvents(float from, bool ended) {
    const std::uint64_t entry = entries_;
    const auto state = static_cast<std::size_t>(state_);
    const AnimationClip& clip = controller_.states[state].clip;
    // Paused or backward play calls no events. This also keeps an event at the end of a finished
    // clip from repeating, since the clamped clock no longer moves.
    if (clip.events.empty() || !(time_ > from)) {
        return;
    }
    // The stretch played this frame as at most two windows of clip time, [begin, end): a
    // looping clip that wrapped plays the rest of its loop and then the start of the next. A
    // frame longer than a whole loop calls each event once.
    struct Window {
        float begin;
        float end;
    };
    Window windows[2] = {{from, time_}, {0.0f, 0.0f}};
    if (clip.loop && clip.length > 0.0f) {
        const float begin = std::fmod(from, clip.length);
        const float played = time_ - from;
        // With length 1, going from 0.9 to 1.2 gives the windows 0.9 to 1.0 and 0 to 0.2.
        windows[0] = {begin, std::min(begin + played, clip.length)};
        if (played >= clip.length) {
            windows[0] = {0.0f, clip.length};
        } else if (begin + played > clip.length) {
            windows[1] = {0.0f, begin + played - clip.length};
        }
    }
    const int count = windows[1].end > windows[1].begin ? 2 : 1;
    for (int w = 0; w < count; ++w) {
        const Window& window = windows[w];
        for (std::size_t i = 0; i < clip.events.size(); ++i) {
            const AnimationEvent& event = clip.events[i];
            // The end of a clip that plays once is reached, so an event there is called.
            const bool atEnd = ended && event.time >= clip.length;
            if (event.time < window.begin || (event.time >= window.end && !atEnd) ||
                !event.action) {
                continue;
            }
            // A copy: the call may replace the controller that holds the event.
            const auto action = event.action;
            action(Owner());
            // The call entered a state or replaced the controller, so the clip reference may be
            // dangling and the remaining events no longer apply.
            if (entry != entries_) {
                return;
            }
        }
    }
}

Transform* Animator::CurveTarget(std::size_t state, std::size_t curve) {
    // Room for every state's targets at the first pose, so that entering a state later
    // allocates nothing.
    auto& byState = curveTargets_.byState;
    if (byState.size() != controller_.states.size()) {
        byState.assign(controller_.states.size(), {});
        for (std::size_t i = 0; i < byState.size(); ++i) {
            byState[i].assign(controller_.states[i].clip.curves.size(), {});
        }
    }
    auto& targets = byState[state];
    const auto& curves = controller_.states[state].clip.curves;
    // An empty entry is looked up again at each pose, so a child that appears later is picked up.
    if (Transform* found = targets[curve].Get()) {
        return found;
    }
    Transform* found = FindByPath(GetTransform(), curves[curve].path);
    targets[curve] = found;
    return found;
}

void Animator::PoseCurrent() {
    const auto state = static_cast<std::size_t>(state_);
    const AnimationClip& clip = controller_.states[state].clip;
    if (!clip.pose && clip.curves.empty()) {
        return;
    }
    // A looping clip wraps here while the clock itself keeps growing: 5 seconds at length 2 poses
    // at 1. Other clips hold their last pose.
    const float at = clip.loop && clip.length > 0.0f ? std::fmod(time_, clip.length)
                                                     : std::min(time_, clip.length);
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        Transform* target = CurveTarget(state, i);
        if (target == nullptr) {
            continue;
        }
        const TransformCurve& curve = clip.curves[i];
        const glm::vec3 value{curve.x(at), curve.y(at), curve.z(at)};
        if (curve.property == CurveProperty::LocalPosition) {
            target->SetLocalPosition(value);
        } else {
            target->SetLocalEulerAngles(value);
        }
    }
    // Runs after the curves, so it can override what they set.
    if (clip.pose) {
        clip.pose(Owner(), at);
    }
}

// The state and clock are left alone, so an animator enabled again goes on from where it stopped.
void Animator::OnObjectEnabled() {
    OwningRuntime().Service<AnimationSystem>().Add(*this);
}

void Animator::OnObjectDisabled() {
    if (auto* system = OwningRuntime().FindService<AnimationSystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine::anim
