#pragma once
// The HUD's hull bar: how many of the ship's obstacle hits are left (the level fails on the
// contact after the last). It follows the player ship that is shown among the HUD's vehicles:
// the bar's fill is the hits left over the hits the ship started with, and the label reads
// them out. Each hit flashes the bar and the screen's edge for a moment and plays the hull
// hit (effect 13).
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class Gameplayhud;
class LevelFail;

class HullBar : public tw::Component {
    TW_COMPONENT(HullBar, tw::Component)
public:
    tw::Ref<Gameplayhud> hud;
    /// The bar: a filled image.
    tw::Ref<tw::Image> fill;
    /// The label ("HULL 4 / 5"); optional.
    tw::Ref<tw::Text> label;
    /// Shown for `flashTime` seconds of game time after a hit; optional.
    tw::Ref<tw::GameObject> flash;
    float flashTime = 0.35f;

    /// The hull hit's effect number.
    static constexpr int kHitSound = 13;

    /// Hits left and the hits the ship started with, as the bar last showed them.
    int hitsLeft() const { return shown_; }
    int hitsAtStart() const { return full_; }

    static void describe(tw::TypeBuilder<HullBar>& t);

protected:
    void update() override;

private:
    /// The shown player ship's damage, or null while none is shown.
    LevelFail* ship() const;
    void write();

    tw::Ref<LevelFail> ship_;
    int full_ = 0;
    int shown_ = -1;
    float flashLeft_ = 0.0f;
};
