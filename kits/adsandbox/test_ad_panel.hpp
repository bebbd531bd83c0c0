#pragma once
// The sandbox networks' full-screen test ad as an interface panel over the game: the root
// object "TestAd" (kept across scenes, drawn above every other canvas) with a picture of our
// own ("/TestAd/Picture": a tap is the ad's click), the network and format, a countdown
// ("/TestAd/Countdown"), a close button ("/TestAd/Close") that appears after the close-button
// delay, and for rewarded ads a skip button ("/TestAd/Skip") that appears as well and forfeits
// the reward; a rewarded ad earns it when the countdown ends. Scripts click the buttons by
// path. With `closesByItself` (headless runs) the ad closes by itself when the countdown of its
// auto-close time ends. It counts real (unscaled) time, so it runs while the game stands still.
#include <optional>

#include "engine/scene/component.hpp"
#include "kits/adsandbox/test_ad_presenter.hpp"

namespace tw::adsandbox {

class TestAdPanel : public Component, public TestAdPresenter {
    TW_COMPONENT(TestAdPanel, Component)
public:
    /// Close each ad by itself when its countdown ends (headless runs); off, the player closes it.
    bool closesByItself = true;
    /// The canvas order the panel is drawn at (above the game's canvases).
    int sortingOrder = 30000;

    /// Puts the ad up (main thread); false while another is up.
    bool present(const TestAdRequest& request, TestAdCallbacks callbacks) override;
    /// True while an ad is up.
    bool showing() const { return current_.has_value(); }
    /// Seconds left on the countdown (0 when none is up).
    double secondsLeft() const;

    /// The buttons' operations (bound to them; scripts reach them by clicking the paths).
    void CloseAd();
    void SkipAd();
    void ClickAd();

    void update() override;
    void onDestroy() override;

    static void describe(TypeBuilder<TestAdPanel>& t);

private:
    GameObject& panel();
    void finish(bool earned);
    void refresh();

    struct Showing {
        TestAdRequest request;
        TestAdCallbacks callbacks;
        double elapsed = 0;
        bool earned = false;
    };
    std::optional<Showing> current_;
    Ref<GameObject> root_;
};

}  // namespace tw::adsandbox
