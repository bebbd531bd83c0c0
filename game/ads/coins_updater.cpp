/*
 * Keeps up to two text labels showing the stored coin total. Awake fills in label references that
 * were left empty, enabling writes the total and subscribes to the data holder's coin event, and
 * disabling unsubscribes. The number is read from the preferences on each write, so the event only
 * signals that it is time to read again.
 */
#include "game/ads/coins_updater.hpp"

#include <exception>

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/util/debug_log_extensions.hpp"

namespace {
/// Runs `step`, writing a failure to the error log before passing it on.
template <class F>
void logged(F step) {
    try {
        step();
    } catch (const std::exception& e) {
        DebugLogExtensions::LogError(std::string(e.what()), false);
        throw;
    }
}
}  // namespace

void CoinsUpdater::awake() {
    logged([this] {
        const auto texts = gameObject().getComponentsInChildren<tw::Text>(true);
        if (!coinsText && !texts.empty()) coinsText = texts.front();
        // Runs after the first label is settled, because the search must exclude it; otherwise one
        // text could fill both references.
        if (!coinsText_TMP)
            for (tw::Text* text : texts)
                if (text->supportRichText && text != coinsText.get()) {
                    coinsText_TMP = text;
                    break;
                }
    });
}

void CoinsUpdater::onEnable() {
    logged([this] {
        // Written before subscribing, so a total that changed while the label was disabled shows
        // even when no data holder exists.
        UpdateCoins();
        if (Data_Container* holder = Data_Container::Instance()) {
            // The holder is remembered with its token, so disabling removes the listener from the
            // same object it was added to.
            holder_ = holder;
            token_ = holder->onCoinsUpdate.addListener([this] { UpdateCoins(); });
        }
    });
}

void CoinsUpdater::onDisable() {
    logged([this] {
        if (Data_Container* holder = holder_.get()) holder->onCoinsUpdate.removeListener(token_);
        holder_.reset();
    });
}

void CoinsUpdater::UpdateCoins() {
    // A total that was never stored reads as 0.
    const std::string shown = leftExtensionText + std::to_string(engine().prefs().getInt(GameFlowKeys::Coins, 0)) + rightExtensionText;
    if (tw::Text* text = coinsText.get()) text->text = shown;
    if (tw::Text* text = coinsText_TMP.get()) text->text = shown;
}

void CoinsUpdater::describe(tw::TypeBuilder<CoinsUpdater>& t) {
    t.field("coinsText", &CoinsUpdater::coinsText)
        .field("coinsText_TMP", &CoinsUpdater::coinsText_TMP)
        .field("rightExtensionText", &CoinsUpdater::rightExtensionText)
        .field("leftExtensionText", &CoinsUpdater::leftExtensionText)
        .op("UpdateCoins", &CoinsUpdater::UpdateCoins);
}
