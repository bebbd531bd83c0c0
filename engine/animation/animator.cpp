/*
 * Plays an animator's state machine on top of its parameter maps. The public `controller` name
 * acts as a request: awake and lateUpdate compare it with resolvedName_, and a difference leads
 * through resolveController to adopt, which swaps the asset and enters its default state. A state
 * is then changed at once through enter, or over time through startFade, whose fade advance
 * completes. The indices in current_ and next_ have a meaning only for the asset held, and while
 * there is one state_ mirrors the name of the state in current_.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>

#include "engine/animation/animator_controllers.hpp"
#include "engine/loop/engine.hpp"

namespace tw {

namespace {
// The maps compare with std::less<>, so a string_view is looked up without building a string, and
// a miss inserts nothing.
template <class M>
auto valueOr(const M& map, std::string_view name, typename M::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// An engine without the AnimatorControllers service gives the same null as an unknown name.
std::shared_ptr<const AnimatorController> findController(Engine& engine, const std::string& name) {
    const auto* controllers = engine.service<AnimatorControllers>();
    return controllers != nullptr ? controllers->find(name) : nullptr;
}

std::string noController(const std::string& name) { return "no animator controller named \"" + name + "\""; }

// Times summed frame by frame land a hair off round values (30 frames of 1/60 s); a fade or an
// exit time that is that close counts as reached.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .op("SetBool", &Animator::SetBool)
        .op("SetFloat", &Animator::SetFloat)
        .op("SetInteger", &Animator::SetInteger)
        .op("Play", &Animator::Play)
        .op("CrossFade", &Animator::CrossFade);
    // "controller": a controller's name, refused when the engine knows no controller by it.
    Field f;
    f.name = "controller";
    f.type = field_detail::typeOf<std::string>();
    // Looks the name up right away, so a wrong one throws here and leaves the animator as it was.
    f.assign = [](Component& c, const FieldValue& v) {
        auto& animator = static_cast<Animator&>(c);
        const std::string& name = field_detail::expect<std::string>(v, "a string");
        if (name.empty()) {
            animator.setController(nullptr);
            return;
        }
        auto found = findController(c.engine(), name);
        if (!found) throw ValueError(noController(name));
        animator.setController(std::move(found));
    };
    // Only stores the name; the next awake or lateUpdate sees that it differs from resolvedName_
    // and does the lookup.
    f.set = [](Component& c, const Value& v) { static_cast<Animator&>(c).controller = valueAs<std::string>(v); };
    f.get = [](const Component& c) -> Value { return static_cast<const Animator&>(c).controller; };
    t.addField(std::move(f));
}

void Animator::SetTrigger(const std::string& name) {
    // pending_ is a set: two calls before a transition uses the trigger leave one pending entry,
    // but two in record_.
    pending_.insert(name);
    record_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto it = pending_.find(name); it != pending_.end()) pending_.erase(it);
}

bool Animator::GetBool(std::string_view name) const { return valueOr(bools_, name, false); }
float Animator::GetFloat(std::string_view name) const { return valueOr(floats_, name, 0.0f); }
int Animator::GetInteger(std::string_view name) const { return valueOr(integers_, name, 0); }

void Animator::Play(const std::string& state) {
    if (!asset_) {
        state_ = state;
        return;
    }
    if (auto index = stateNamed(state, "Play")) enter(*index);
}

void Animator::CrossFade(const std::string& state, float seconds) {
    if (!asset_) {
        state_ = state;
        return;
    }
    if (auto index = stateNamed(state, "CrossFade")) startFade(*index, seconds);
}

void Animator::setController(std::shared_ptr<const AnimatorController> asset) {
    // Both names are set before adopt so that the next lateUpdate sees no difference and does not
    // look the name up, which also lets an asset play that the service does not hold. The name has
    // to be read before `asset` is moved from.
    controller = asset ? asset->name : std::string();
    resolvedName_ = controller;
    adopt(std::move(asset));
}

std::string Animator::nextState() const { return next_ && asset_ ? asset_->states[next_->to.state].name : std::string(); }

float Animator::stateWeight(std::string_view name) const {
    if (!asset_) return name == state_ && !state_.empty() ? 1.0f : 0.0f;
    // 0.1 s into a fade of 0.4 s, `in` is 0.25 and the state being left keeps 0.75. The division
    // is sound because startFade makes no fade whose duration is not above 0.
    const double in = next_ ? std::clamp(next_->elapsed / next_->duration, 0.0, 1.0) : 0.0;
    double weight = 0;
    // Two separate tests, not an else: a state fading into itself collects both shares and weighs
    // 1.
    if (asset_->states[current_.state].name == name) weight += 1.0 - in;
    if (next_ && asset_->states[next_->to.state].name == name) weight += in;
    return static_cast<float>(weight);
}

double Animator::normalizedTime() const { return asset_ ? normalized(current_) : 0.0; }

double Animator::nextNormalizedTime() const { return asset_ && next_ ? normalized(next_->to) : 0.0; }

void Animator::awake() {
    if (controller != resolvedName_) resolveController();
}

void Animator::lateUpdate() {
    if (controller != resolvedName_) resolveController();
    if (!asset_) return;
    const double dt = engine().time().deltaTime();
    // Written as a negation so that a NaN step is turned away too.
    if (!(dt > 0)) return;
    advance(dt);
    // advance clears next_ when the fade ends, so a transition can be taken in the very frame that
    // completes one. A state entered below starts at time 0 and first advances in the next frame.
    if (next_) return;
    if (const AnimatorTransition* t = chooseTransition()) take(*t);
}

void Animator::resolveController() {
    resolvedName_ = controller;  // a name that fails is reported once, not every frame
    if (controller.empty()) {
        adopt(nullptr);
        return;
    }
    auto found = findController(engine(), controller);
    if (!found) {
        // The old asset is dropped before the throw, or it would play on under a name that is not
        // its own.
        adopt(nullptr);
        throw SceneSetupError(noController(controller));
    }
    adopt(std::move(found));
}

void Animator::adopt(std::shared_ptr<const AnimatorController> asset) {
    asset_ = std::move(asset);
    next_.reset();
    if (!asset_) return;
    // try_emplace keeps a value that is already there, whether game code set it before the
    // controller arrived or an earlier controller seeded it. Triggers have no default to seed.
    for (const AnimatorParameter& p : asset_->parameters) {
        switch (p.type) {
            case AnimatorParameterType::Bool: bools_.try_emplace(p.name, p.defaultValue != 0); break;
            case AnimatorParameterType::Float: floats_.try_emplace(p.name, static_cast<float>(p.defaultValue)); break;
            case AnimatorParameterType::Int: integers_.try_emplace(p.name, static_cast<int>(p.defaultValue)); break;
            case AnimatorParameterType::Trigger: break;
        }
    }
    // Comes last because enter reads the state's name from asset_.
    enter(asset_->defaultState);
}

void Animator::enter(std::size_t state) {
    current_ = Playing{state, 0};
    next_.reset();
    state_ = asset_->states[state].name;
}

void Animator::startFade(std::size_t state, double seconds) {
    if (!(seconds > 0)) {
        enter(state);
        return;
    }
    // A fade under way ends at once: its destination is the state in play from here.
    if (next_) {
        // The whole Playing is copied, so the clip goes on from the time it reached during the
        // fade instead of starting over.
        current_ = next_->to;
        state_ = asset_->states[current_.state].name;
    }
    next_ = Fade{Playing{state, 0}, 0, seconds};
}

void Animator::take(const AnimatorTransition& t) {
    // Only the triggers this transition tests are used up; others stay pending for a later one. It
    // happens before startFade, so even an instant change consumes them.
    for (const AnimatorCondition& c : t.conditions)
        if (c.test == ConditionTest::TriggerSet) pending_.erase(c.parameter);
    startFade(static_cast<std::size_t>(t.to), t.crossFade);
}

// Each state's time runs at its own speed while the fade runs on plain dt: with dt 0.02 and speed
// 2 the state gains 0.04 s and the fade 0.02 s. State times are not wrapped at the clip's end,
// which lets exit times above 1 work.
void Animator::advance(double dt) {
    current_.time += dt * asset_->states[current_.state].speed;
    if (!next_) return;
    next_->to.time += dt * asset_->states[next_->to.state].speed;
    next_->elapsed += dt;
    if (next_->elapsed >= next_->duration - kTimeSlack) {
        current_ = next_->to;
        next_.reset();
        state_ = asset_->states[current_.state].name;
    }
}

bool Animator::holds(const AnimatorCondition& c) const {
    const AnimatorParameter* p = asset_->findParameter(c.parameter);
    // A parameter the controller does not declare fails every test, IsFalse and NotEquals
    // included, so its transition is not taken.
    if (p == nullptr) return false;
    // Both kinds widen to double for the comparison. An int does so exactly; a float keeps its
    // rounding, so 0.1f does not equal a threshold of 0.1.
    const double value = p->type == AnimatorParameterType::Float ? static_cast<double>(GetFloat(c.parameter))
                                                                 : static_cast<double>(GetInteger(c.parameter));
    switch (c.test) {
        case ConditionTest::IsTrue: return GetBool(c.parameter);
        case ConditionTest::IsFalse: return !GetBool(c.parameter);
        case ConditionTest::Above: return value > c.threshold;
        case ConditionTest::Below: return value < c.threshold;
        case ConditionTest::Equals: return value == c.threshold;
        case ConditionTest::NotEquals: return value != c.threshold;
        case ConditionTest::TriggerSet: return triggerPending(c.parameter);
    }
    return false;
}

const AnimatorTransition* Animator::chooseTransition() const {
    const double played = normalized(current_);
    // Two passes over the same list give the any-state transitions priority wherever they stand in
    // it.
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& t : asset_->transitions) {
            if (fromAny != (t.from == AnimatorTransition::kAnyState)) continue;
            if (fromAny && static_cast<std::size_t>(t.to) == current_.state) continue;  // no re-entry from "any"
            if (!fromAny && static_cast<std::size_t>(t.from) != current_.state) continue;
            // `played` belongs to the state in play, for any-state transitions too. With a
            // duration of 2 s and 1.5 s played it is 0.75: an exit time of 0.75 passes, one of 0.8
            // waits.
            if (t.exitTime && played < *t.exitTime - kTimeSlack) continue;
            // all_of is true for an empty list, so a transition without conditions is taken as
            // soon as its exit time allows, or at once without one. The pointer returned points
            // into asset_.
            if (std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return holds(c); })) return &t;
        }
    }
    return nullptr;
}

double Animator::normalized(const Playing& p) const {
    const double duration = asset_->states[p.state].duration;
    // A state without a length stays at 0, so an exit time above the slack is not reached in it.
    return duration > 0 ? p.time / duration : 0.0;
}

std::optional<std::size_t> Animator::stateNamed(const std::string& name, const char* operation) const {
    if (auto index = asset_->findState(name)) return index;
    // Component:: is spelled out because the static describe of this class hides the inherited
    // one.
    engine().log().warning(Component::describe() + ": " + operation + ": no state \"" + name + "\" in animator controller \"" + asset_->name + "\"");
    return std::nullopt;
}

}  // namespace tw
