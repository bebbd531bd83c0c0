/*
 * Implements what a component does through its owner and the owner's host: enabling, routines,
 * delayed calls, posted actions and operations called by name. The scheduler and the delayed calls
 * are reached through the host; the component keeps its routine states and its lifetime, life_,
 * whose end also ends its delayed calls. Starting a routine requires an active object, and
 * invoking checks the operation's name at once, so mistakes throw at the caller.
 */
#include "engine/scene/component.hpp"

#include <algorithm>

#include "engine/routine/delayed_calls.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

const ComponentType& Component::staticType() {
    static const ComponentType t("Component", nullptr, nullptr);
    return t;
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
}

Component::~Component() {
    // Otherwise the scheduler, which shares these states, could resume coroutines that still use
    // this component.
    for (auto& r : routines_)
        if (r->scheduler) r->scheduler->stop(*r);
}

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Refreshed first, so the host's reaction finds the new value.
    refreshStepReady();
    if (owner_ != nullptr) owner_->host().componentEnabledChanged(*this);
}

void Component::refreshStepReady() {
    // A cached answer: it has to be refreshed whenever one of these inputs changes.
    stepReady_ = started_ && enabled_ && !destroyed_ && owner_ != nullptr && owner_->activeInHierarchy();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && !destroyed_;
}

std::string Component::describe() const {
    return type().name() + " on " + (owner_ ? owner_->path() : std::string("(detached)"));
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (owner_ == nullptr || !owner_->activeInHierarchy() || destroyed_)
        throw SceneSetupError("routine cannot start: " + describe() + " is not active");
    // Forget routines that have ended, now and then, so the list stays short.
    if (routines_.size() >= 16 && routines_.size() % 16 == 0)
        std::erase_if(routines_, [](const auto& s) { return s->stopped || s->finished; });
    auto state = owner_->host().routines().start(this, std::move(routine));
    if (!state) return {};
    RoutineHandle handle(state);
    // start() has already run the routine to its first wait, so it may have ended by now and then
    // needs no entry. The handle is made first because the state is moved away here.
    if (!state->stopped && !state->finished) routines_.push_back(std::move(state));
    return handle;
}

void Component::stopRoutine(const RoutineHandle& handle) {
    auto s = handle.state();
    // A handle to another component's routine is ignored.
    if (s && s->owner == this && s->scheduler) s->scheduler->stop(*s);
}

void Component::stopAllRoutines() {
    // Taken out first: destroying a frame runs the destructors of its locals, which may reach back
    // into this component and change routines_.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines)
        if (r->scheduler) r->scheduler->stop(*r);
}

MainLoopPoster Component::poster() const {
    SceneHost& host = owner_->host();
    TW_MAIN_THREAD_ONLY(host.mainThread(), "Component::poster");
    return host.mainLoopPoster().boundTo(life_, [self = Ref<const Component>(this), h = &host](const char* what) {
        h->reportError(self.get(), "main-loop action", what);
    });
}

void Component::post(MainLoopPoster::Action action) const { poster().post(std::move(action)); }

void Component::invoke(std::string_view operation, double delay) {
    // Delayed calls carry no arguments, so the operation must have a form that takes none.
    if (!type().findOperation(operation, 0)) throw SceneSetupError("no operation " + std::string(operation) + "() to invoke on " + describe());
    owner_->host().delayedCalls().schedule(*this, life_, std::string(operation), delay, 0);
}

void Component::invokeRepeating(std::string_view operation, double delay, double interval) {
    if (!type().findOperation(operation, 0)) throw SceneSetupError("no operation " + std::string(operation) + "() to invoke on " + describe());
    // DelayedCalls treats an interval of 0 or less as a one-time call, so it is refused here.
    if (interval <= 0) throw SceneSetupError("repeating call of " + std::string(operation) + " needs an interval above 0");
    owner_->host().delayedCalls().schedule(*this, life_, std::string(operation), delay, interval);
}

void Component::cancelInvoke() { owner_->host().delayedCalls().cancel(*this); }

void Component::cancelInvoke(std::string_view operation) { owner_->host().delayedCalls().cancel(*this, operation); }

// A detached component has no host to ask and counts as not invoking.
bool Component::isInvoking() const { return owner_ && owner_->host().delayedCalls().pending(*this); }

bool Component::isInvoking(std::string_view operation) const {
    return owner_ && owner_->host().delayedCalls().pending(*this, operation);
}

void Component::callOperation(std::string_view name, std::span<const Value> args) {
    const Operation* op = type().findOperation(name, args.size());
    if (op == nullptr) {
        // Looked up by name alone, so the error can tell a wrong argument count from an unknown
        // name.
        const Operation* any = type().findOperation(name);
        if (any != nullptr)
            throw SceneSetupError("operation " + std::string(name) + " of " + type().name() + " takes " +
                                  std::to_string(any->params.size()) + " argument(s), not " + std::to_string(args.size()));
        throw SceneSetupError("no operation " + std::string(name) + " on " + type().name());
    }
    op->call(*this, args);
}

}  // namespace tw
