#pragma once
// A coin label: shows the stored coin total ("Coins") between `leftExtensionText` and
// `rightExtensionText`. It writes the total each time it is enabled and, while enabled, each
// time the data holder raises onCoinsUpdate, so a reward or a purchase shows on every enabled
// label at once; totals changed without the event (the level reward) show when it is next
// enabled. A failure in these steps is logged through the logging switch and passed on.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"
#include "game/util/game_event.hpp"

class Data_Container;

class CoinsUpdater : public tw::Component {
    TW_COMPONENT(CoinsUpdater, tw::Component)
public:
    /// The label written; without one, the first text on this object or below it.
    tw::Ref<tw::Text> coinsText;
    /// A second, rich-text label written as well; without one, the first other text with rich
    /// text on this object or below it (none when there is no other).
    tw::Ref<tw::Text> coinsText_TMP;
    /// Written after the number.
    std::string rightExtensionText;
    /// Written before the number.
    std::string leftExtensionText;

    /// Writes the stored total into each label that exists.
    void UpdateCoins();

    static void describe(tw::TypeBuilder<CoinsUpdater>& t);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    /// The data holder listened to while enabled, and the listener's token.
    tw::Ref<Data_Container> holder_;
    GameEvent::Token token_ = 0;
};
