/*
 * Derives the sky's angle from total game time instead of adding steps, so no error builds up.
 * Changing `rotateSpeed` midway makes the sky jump: at 100 s, going from 1 to 2 moves it from 100
 * to 200.
 */
#include "game/missions/rotate_sky_box.hpp"

#include "engine/render/render_settings.hpp"

void rotateSkyBox::update() {
    renderSettings(engine()).skybox.setFloat("_Rotation", static_cast<float>(engine().time().time()) * rotateSpeed);
}
