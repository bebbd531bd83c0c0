/*
 * Poses a figure's parts from the clips its Animator is playing. awake() gathers the parts and
 * their rest poses once; each late update then asks playing() for the current clips and weights
 * and adds up the matching motions. Poses are computed from rest every time, so nothing
 * accumulates between frames.
 */
#include "kits/animation/clip_player.hpp"

#include <map>

#include <glm/trigonometric.hpp>

#include "engine/animation/animator_controller.hpp"

void ClipPlayer::describe(tw::TypeBuilder<ClipPlayer>& t) {
    // After the Animator's own step in the same phase.
    t.order(100);
    t.field("animator", &ClipPlayer::animator).op("Apply", &ClipPlayer::Apply);
}

// Several PartMotions on one object share a single Part, since index maps the object to its place
// in parts_. Motions added after this point are not picked up.
void ClipPlayer::awake() {
    if (!animator) animator = gameObject().getComponent<tw::Animator>();
    std::map<tw::GameObject*, std::size_t> index;
    for (PartMotion* m : gameObject().getComponentsInChildren<PartMotion>(true)) {
        tw::GameObject& o = m->gameObject();
        auto [it, added] = index.try_emplace(&o, parts_.size());
        if (added) parts_.push_back({o, o.transform().localPosition(), o.transform().localRotation(), {}});
        parts_[it->second].motions.emplace_back(*m);
    }
}

std::vector<ClipPlayer::Playing> ClipPlayer::playing() const {
    std::vector<Playing> out;
    const tw::Animator* a = animator.get();
    if (a == nullptr) return out;
    const tw::AnimatorController* controller = a->controllerAsset();
    // Without a controller the state's name serves as the clip name. A state the controller does
    // not know gives an empty name.
    const auto clipOf = [&](const std::string& state) {
        if (controller == nullptr) return state;
        const auto found = controller->findState(state);
        return found ? controller->states[*found].clip : std::string();
    };
    const std::string& current = a->currentState();
    if (!current.empty()) out.push_back({clipOf(current), a->normalizedTime(), a->stateWeight(current)});
    // During a cross-fade the list holds both the outgoing and the incoming clip.
    if (a->inTransition()) {
        const std::string next = a->nextState();
        out.push_back({clipOf(next), a->nextNormalizedTime(), a->stateWeight(next)});
    }
    return out;
}

void ClipPlayer::Apply() {
    const std::vector<Playing> clips = playing();
    for (const Part& part : parts_) {
        tw::GameObject* o = part.object.get();
        if (o == nullptr) continue;
        glm::vec3 turn(0.0f), shift(0.0f);
        for (const auto& ref : part.motions) {
            const PartMotion* m = ref.get();
            if (m == nullptr || !m->enabled()) continue;
            for (const Playing& p : clips)
                if (p.weight > 0.0f && p.clip == m->clip) {
                    turn += p.weight * m->rotationAt(p.time);
                    shift += p.weight * m->positionAt(p.time);
                }
        }
        // Written even when no motion matched, which returns the part to rest. The shift is in the
        // parent's space, while the turn is applied within the part's rest orientation.
        o->transform().setLocalPosition(part.restPosition + shift);
        o->transform().setLocalRotation(part.restRotation * glm::quat(glm::radians(turn)));
    }
}
