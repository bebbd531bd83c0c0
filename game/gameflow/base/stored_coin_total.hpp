#pragma once
// A coin label: shows the stored coin total ("Coins") each time it is enabled, between an
// optional prefix and suffix. Totals that change while it is shown (a purchase on the same
// screen) are written by whoever changes them through `Refresh`.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"

class StoredCoinTotal : public tw::Component {
    TW_COMPONENT(StoredCoinTotal, tw::Component)
public:
    /// The label written; without one, the first text on this object or below it.
    tw::Ref<tw::Text> label;
    std::string prefix;
    std::string suffix;

    /// Writes the stored total into the label now.
    void Refresh();

    static void describe(tw::TypeBuilder<StoredCoinTotal>& t);

protected:
    void onEnable() override { Refresh(); }
};
