/*
 * Runs one animator's state machine over a shared read-only controller, keeping the changing part
 * to itself: parameter values, current state index, clip time and a set of behaviours per state.
 * Step moves the time on, poses the object, then calls out to event receivers and behaviours
 * before looking for a transition. Play and transitions both end in EnterState. A callout may
 * itself change the state, so every entry raises epoch_; code that called out compares its saved
 * copy and stops when the number differs. A current_ of -1 means no state is entered yet.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Animator::~Animator() {
    AnimationSystem::Leave(*this);
}

// FNV-1a over the bytes of the name, in unsigned arithmetic so that overflow wraps. The result is
// often negative: "a" hashes to 3826002220 and comes back as -468965076, so callers must not treat
// negative ids as missing. Controller files are read through this same function, which is what
// makes ids match.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// The controller is stored first because both rebuilds read it. Nothing is entered here: current_
// goes back to -1 and the next Step enters the new default state. Behaviours of the state being
// dropped get no OnStateExit. A null controller leaves parameters and behaviours empty.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = -1;
    stateTime_ = 0;
    ResetParameters();
    BuildBehaviours();
}

void Animator::ResetParameters() {
    params_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) params_.push_back({p.id, p.type, p.defaultValue});
}

void Animator::BuildBehaviours() {
    behaviours_.clear();
    if (!controller_) return;
    // One slot per state, even for states without behaviours, so that a state index can be used on
    // behaviours_ directly. An unknown type is only warned about and leaves its slot shorter, not
    // shifted.
    behaviours_.resize(controller_->states.size());
    for (std::size_t i = 0; i < controller_->states.size(); ++i)
        for (auto& entry : controller_->states[i].behaviours) {
            auto behaviour = StateBehaviourRegistry::Default().Create(entry.type, entry.params);
            if (behaviour)
                behaviours_[i].push_back(std::move(behaviour));
            else
                Log::Warning("animator controller '" + controller_->name + "': unknown state behaviour '" +
                             entry.type + "'");
        }
}

// The behaviour goes to the end of the state's list, so its hooks run after those already there.
// Ownership passes in on the call, so on a false return the behaviour is destroyed.
bool Animator::AddBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour) {
    if (!controller_ || !behaviour) return false;
    int index = controller_->FindState(stateName);
    if (index < 0) return false;
    behaviours_[static_cast<std::size_t>(index)].push_back(std::move(behaviour));
    return true;
}

bool Animator::StateNameIs(int index, std::string_view name) const {
    return controller_ && index >= 0 && controller_->states[static_cast<std::size_t>(index)].name == name;
}

const Animator::Param* Animator::FindParam(int id) const {
    for (auto& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

// Lookup for the setters, which warn on a bad id or type and then do nothing. Bool operations also
// accept a trigger, but SetTrigger on a bool is refused. The first parameter with the id decides;
// a type mismatch ends the search.
Animator::Param* Animator::FindParam(int id, AnimatorParameterType type, const char* operation) {
    for (auto& p : params_)
        if (p.id == id) {
            if (p.type == type ||
                (type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger))
                return &p;
            break;
        }
    Log::Warning(std::string("animator controller '") + (controller_ ? controller_->name : std::string()) +
                 "': " + operation + " on a parameter that does not exist or has another type");
    return nullptr;
}

bool Animator::HasParameter(int id) const {
    return FindParam(id) != nullptr;
}

void Animator::SetTrigger(int id) {
    if (auto* p = FindParam(id, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = FindParam(id, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = FindParam(id, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
// The getters check no type and give no warning: a missing parameter reads as false or 0, and a
// trigger that is set reads as true.
bool Animator::GetBool(int id) const {
    auto* p = FindParam(id);
    return p && p->value != 0;
}
void Animator::SetFloat(int id, float value) {
    if (auto* p = FindParam(id, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}
float Animator::GetFloat(int id) const {
    auto* p = FindParam(id);
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = FindParam(id, AnimatorParameterType::Int, "SetInteger"))
        p->value = static_cast<float>(value);
}
// Ints share the float slot with the other types, so whole numbers are exact up to 16777216.
// Reading a float parameter this way drops the fraction: 2.7 gives 2.
int Animator::GetInteger(int id) const {
    auto* p = FindParam(id);
    return p ? static_cast<int>(p->value) : 0;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

// The view points into the controller's own string, so it must not outlive that controller.
std::string_view Animator::CurrentStateName() const {
    if (!controller_ || current_ < 0) return {};
    return controller_->states[static_cast<std::size_t>(current_)].name;
}

float Animator::StateLength() const {
    if (!controller_ || current_ < 0) return 0;
    auto& clip = controller_->states[static_cast<std::size_t>(current_)].clip;
    return clip ? clip->length : 0.0f;
}

// Length is in played seconds, normalizedTime in clip lengths. A 2 s clip at a combined speed of 2
// reports length 1; with stateTime_ at 3 its normalizedTime is 1.5, since the time already
// includes speed and is not wrapped. At speed 0 the plain clip length is given, avoiding a
// division by zero. A state without a clip reads 0 on entry and 1 once time has passed, so an exit
// time of 1 still works there.
AnimatorStateInfo Animator::InfoFor(int index) const {
    AnimatorStateInfo info;
    if (!controller_ || index < 0) return info;
    auto& state = controller_->states[static_cast<std::size_t>(index)];
    float clipLength = state.clip ? state.clip->length : 0.0f;
    info.name = state.name;
    info.nameHash = state.id;
    info.speed = state.speed * speed_;
    info.loop = state.clip && state.clip->loop;
    float rate = std::fabs(info.speed);
    info.length = rate > 0 ? clipLength / rate : clipLength;
    info.normalizedTime = index != current_ ? 0.0f
                          : clipLength > 0  ? stateTime_ / clipLength
                                            : (stateTime_ > 0 ? 1.0f : 0.0f);
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return InfoFor(current_);
}

// An unknown name warns and leaves the current state running. Otherwise the state is entered even
// if it is already current, which restarts it with its exit and enter hooks. A normalized time of
// 0.5 in a 2 s clip starts at 1 s.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
    int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("animator controller '" + (controller_ ? controller_->name : std::string()) +
                     "': no state '" + std::string(stateName) + "' to play");
        return false;
    }
    auto& clip = controller_->states[static_cast<std::size_t>(index)].clip;
    EnterState(index, clip ? normalizedTime * clip->length : 0.0f);
    return true;
}

void Animator::EnterState(int index, float time) {
    if (current_ >= 0) {
        // Exit hooks run while the old state is still current, with its info taken beforehand. If
        // one of them enters another state, that entry has already finished when control returns,
        // and the entry begun here is dropped rather than overriding it.
        AnimatorStateInfo old = InfoFor(current_);
        int leaving = current_;
        unsigned epoch = epoch_;
        for (auto& b : behaviours_[static_cast<std::size_t>(leaving)]) {
            b->OnStateExit(*this, old);
            if (epoch != epoch_) return;  // the exit hook already moved the animator on
        }
    }
    current_ = index;
    stateTime_ = time;
    // Raised only after index and time are set, so the pose, events and enter hooks below all see
    // the new state.
    unsigned epoch = ++epoch_;
    ApplyPose();
    if (epoch != epoch_) return;
    // The window is open at its start, so it begins just before the entry time. Entering at 0
    // gives -0.000001 to 0, which lets an event placed at 0 fire.
    FireEvents(time - 1e-6f, time);
    if (epoch != epoch_ || current_ < 0) return;
    AnimatorStateInfo info = InfoFor(current_);
    for (auto& b : behaviours_[static_cast<std::size_t>(index)]) {
        b->OnStateEnter(*this, info);
        if (epoch != epoch_) return;
    }
}

void Animator::Advance(float scaled, float unscaled) {
    Step(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
}

void Animator::Step(float delta) {
    if (!controller_ || controller_->states.empty()) return;
    // The first step only enters the default state, at time 0, and its delta is not used.
    // Transitions are still tested, so parameters set beforehand can move the animator on in the
    // same step.
    if (current_ < 0) {
        EnterState(controller_->defaultState, 0);
        TryTransitions();
        return;
    }
    auto& state = controller_->states[static_cast<std::size_t>(current_)];
    float from = stateTime_;
    stateTime_ += delta * speed_ * state.speed;
    unsigned epoch = epoch_;
    ApplyPose();
    FireEvents(from, stateTime_);
    // An event may have entered another state or disabled the animator. Going on would send
    // updates to the wrong behaviours, or index with -1.
    if (epoch != epoch_ || current_ < 0) return;
    AnimatorStateInfo info = InfoFor(current_);
    for (auto& b : behaviours_[static_cast<std::size_t>(current_)]) {
        b->OnStateUpdate(*this, info, delta);
        if (epoch != epoch_) return;
    }
    TryTransitions();
}

// All conditions must hold, and an empty list holds. A parameter the animator does not have fails
// the transition, whatever the mode.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        const Param* p = FindParam(c.parameter);
        if (!p) return false;
        switch (c.mode) {
            case ConditionMode::If:
                if (p->value == 0) return false;
                break;
            case ConditionMode::IfNot:
                if (p->value != 0) return false;
                break;
            case ConditionMode::Greater:
                if (!(p->value > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(p->value < c.threshold)) return false;
                break;
            case ConditionMode::Equals:
                if (p->value != c.threshold) return false;
                break;
            case ConditionMode::NotEqual:
                if (p->value == c.threshold) return false;
                break;
        }
    }
    return true;
}

// Takes the first transition that passes, so list order is priority. Normalized time is not
// wrapped: an exit time of 1 on a looping 2 s clip passes at 2 s and stays passed in later loops.
// Exit time and conditions must both be met when both are given.
bool Animator::TryTransitions() {
    if (current_ < 0) return false;
    float normalized = InfoFor(current_).normalizedTime;
    auto check = [&](const AnimatorTransition& t, bool anyState) {
        if (anyState && t.to == current_ && !t.canTransitionToSelf) return false;
        if (t.hasExitTime && normalized < t.exitTime) return false;
        if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
        return ConditionsHold(t);
    };
    for (auto& t : controller_->anyStateTransitions)
        if (check(t, true)) {
            Take(t);
            return true;
        }
    for (auto& t : controller_->states[static_cast<std::size_t>(current_)].transitions)
        if (check(t, false)) {
            Take(t);
            return true;
        }
    return false;
}

// Triggers are reset before the state is entered, so one that an exit or enter hook sets again is
// kept for a later transition. Other parameter types keep their values.
void Animator::Take(const AnimatorTransition& t) {
    for (auto& c : t.conditions)
        for (auto& p : params_)
            if (p.id == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
    EnterState(t.to, 0);
}

void Animator::ApplyPose() {
    if (!controller_ || current_ < 0) return;
    auto& clip = controller_->states[static_cast<std::size_t>(current_)].clip;
    if (!clip) return;
    // Only this local copy is wrapped or clamped; stateTime_ keeps counting. Looping a 2 s clip, 5
    // becomes 1, and -0.5, reached by playing backwards, becomes 1.5.
    float t = stateTime_;
    if (clip->length <= 0)
        t = 0;
    else if (clip->loop)
        t = t - std::floor(t / clip->length) * clip->length;
    else
        t = std::clamp(t, 0.0f, clip->length);
    Transform& root = transform();
    for (auto& curve : clip->curves) {
        // Paths are looked up on each pose, and a curve whose child is not found is skipped
        // without a warning.
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (!target) continue;
        float v = curve.Evaluate(t);
        switch (curve.property) {
            case AnimatedProperty::PositionX: {
                // Reads the whole vector and replaces one axis, so curves for separate axes
                // combine and an axis without a curve keeps its value.
                auto p = target->localPosition();
                p.x = v;
                target->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::PositionY: {
                auto p = target->localPosition();
                p.y = v;
                target->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::PositionZ: {
                auto p = target->localPosition();
                p.z = v;
                target->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::ScaleX: {
                auto s = target->localScale();
                s.x = v;
                target->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::ScaleY: {
                auto s = target->localScale();
                s.y = v;
                target->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::Rotation:
                target->SetLocalRotation(v);
                break;
            case AnimatedProperty::Alpha:
                for (auto& c : target->gameObject().components())
                    if (auto* a = dynamic_cast<IAnimatedAlpha*>(c.get())) a->SetAnimatedAlpha(v);
                break;
            case AnimatedProperty::Active: {
                bool active = v >= 0.5f;
                // The animator's own object is left alone: switching it off would stop the animator.
                if (target != &root && target->gameObject().activeSelf() != active)
                    target->gameObject().SetActive(active);
                break;
            }
        }
    }
}

// Sends the events in the window after from up to and including to. The next step starts where
// this one ended, so an event on the boundary fires once. A zero or backward step sends nothing.
void Animator::FireEvents(float from, float to) {
    if (!controller_ || current_ < 0) return;
    auto clip = controller_->states[static_cast<std::size_t>(current_)].clip;  // kept alive across callbacks
    if (!clip || clip->events.empty() || !(to > from)) return;
    unsigned epoch = epoch_;
    // Every receiver on the object is offered the event, even after one has handled it. Components
    // are walked by index with the size read again each time, so a receiver may add one. False
    // tells the caller to drop the remaining events because the state was entered anew.
    auto send = [&](const AnimationEvent& e) {
        bool handled = false;
        GameObject& object = gameObject();
        for (std::size_t i = 0; i < object.components().size(); ++i)
            if (auto* r = dynamic_cast<IAnimationEventReceiver*>(object.components()[i].get()))
                if (r->OnAnimationEvent(e)) handled = true;
        if (!handled)
            Log::Warning("animation event '" + e.function + "' of clip '" + clip->name + "' on '" +
                         object.name() + "' has no receiver");
        return epoch == epoch_;
    };
    float length = clip->length;
    if (!clip->loop || length <= 0) {
        // Time runs on past the end of a clip that does not loop, so the window is cut at its
        // length. An event at the very end fires once; later windows start beyond it.
        float a = from, b = std::min(to, std::max(length, 0.0f));
        for (auto& e : clip->events)
            if (e.time > a && e.time <= b)
                if (!send(e)) return;
        return;
    }
    // Passes crossed in one step are replayed in order, with a cap so a huge step cannot spin.
    double start = std::max(0.0, std::floor(static_cast<double>(from) / length));
    // With length 2, a step from 1.5 to 4.5 covers passes 0 to 2. An event at 0.5 falls at 0.5,
    // 2.5 and 4.5, and the last two are sent.
    double end = std::floor(to / length);
    for (double k = start, n = 0; k <= end && n < 64; ++k, ++n)
        for (auto& e : clip->events) {
            double at = k * length + e.time;
            if (at > from && at <= to)
                if (!send(e)) return;
        }
}

void Animator::OnEnable() {
    AnimationSystem::Join(runtime(), *this);
}

// Unless the state is kept, behaviours stay attached but get no OnStateExit. Setting current_ to
// -1 is also what stops a Step or EnterState in progress when a callback disables the animator.
void Animator::OnDisable() {
    AnimationSystem::Leave(*this);
    if (keepStateOnDisable) return;
    current_ = -1;
    stateTime_ = 0;
    ResetParameters();
}

}  // namespace engine
