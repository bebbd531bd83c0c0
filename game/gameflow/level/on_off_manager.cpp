/*
 * Resets the time scale and the private flags when the component starts, and publishes its object
 * references and button handlers by name. The handlers themselves are in the class and change only
 * the joint particle or `IsRotating`.
 */
#include "game/gameflow/level/on_off_manager.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

void OnOffManager::start() {
    engine().time().setTimeScale(1.0);
    IsFirstTime = true;
    isChecking = true;
    // Overwrites any `levelno` set in the scene file, although the field is registered below.
    levelno = engine().prefs().getInt(GameFlowKeys::LevelNo);
}

void OnOffManager::describe(tw::TypeBuilder<OnOffManager>& t) {
    t.field("On", &OnOffManager::On)
        .field("Off", &OnOffManager::Off)
        .field("FirstOffObjects", &OnOffManager::FirstOffObjects)
        .field("JointPointPartical", &OnOffManager::JointPointPartical)
        .field("AnimateButton", &OnOffManager::AnimateButton)
        .field("UnAnimateButton", &OnOffManager::UnAnimateButton)
        .field("jointButton", &OnOffManager::jointButton)
        .field("UnjointButton", &OnOffManager::UnjointButton)
        .field("rotationSpeed", &OnOffManager::rotationSpeed)
        .field("IsRotating", &OnOffManager::IsRotating)
        .field("IsUpRotating", &OnOffManager::IsUpRotating)
        .field("levelno", &OnOffManager::levelno);
    // Some names differ from fields by case alone: the operation `animateButton` hides the joint
    // particle, while the field `AnimateButton` is an object reference.
    t.op("animateButton", &OnOffManager::animateButton)
        .op("UNanimateButton", &OnOffManager::UNanimateButton)
        .op("AnimationButtonDown", &OnOffManager::AnimationButtonDown)
        .op("AnimationButtonUp", &OnOffManager::AnimationButtonUp)
        .op("AnimateButtonFunction", &OnOffManager::AnimateButtonFunction);
}
