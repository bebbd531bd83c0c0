/*
 * Logs a fixed message when a collision begins with an object tagged "enemy". Contacts without an
 * object are passed over, the null test standing ahead of the tag test.
 */
#include "game/missions/player_sport.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/collider.hpp"

void player_sport::onCollisionEnter(const tw::Collision& contact) {
    if (contact.gameObject != nullptr && contact.gameObject->compareTag("enemy")) engine().log().info("you Loss");
}
