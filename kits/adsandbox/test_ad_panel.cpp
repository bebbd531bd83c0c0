/*
 * Runs one test ad at a time over a panel that is built once and then hidden and shown. present()
 * fills current_, update() advances its elapsed time, and refresh() derives the countdown and
 * buttons from that time. Each way of ending an ad goes through finish(), which reports the
 * outcome to the network. An empty current_ means no ad is up, and the button operations then do
 * nothing.
 */
#include "kits/adsandbox/test_ad_panel.hpp"

#include <cmath>

#include "engine/loop/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "kits/adsandbox/panel_parts.hpp"

namespace tw::adsandbox {
namespace {

// The rewarded flag wins over the format. A request with the Rewarded format but without the flag
// falls to the default and is titled as an interstitial.
const char* formatTitle(AdFormat f, bool rewarded) {
    if (rewarded) return "Rewarded test ad";
    switch (f) {
        case AdFormat::AppOpen: return "App-open test ad";
        case AdFormat::Banner: return "Banner test ad";
        default: return "Interstitial test ad";
    }
}

}  // namespace

// The buttons are bound by these operation names, so renaming one means changing the matching
// string in panel().
void TestAdPanel::describe(TypeBuilder<TestAdPanel>& t) {
    t.field("closesByItself", &TestAdPanel::closesByItself)
        .field("sortingOrder", &TestAdPanel::sortingOrder)
        .op("CloseAd", &TestAdPanel::CloseAd)
        .op("SkipAd", &TestAdPanel::SkipAd)
        .op("ClickAd", &TestAdPanel::ClickAd);
}

GameObject& TestAdPanel::panel() {
    if (GameObject* existing = root_.get()) return *existing;
    Engine& e = engine();
    GameObject& root = e.createObject("TestAd");
    e.dontDestroyOnLoad(root);
    // Read when the panel is first built; changing sortingOrder later does not move an existing
    // canvas.
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    place(root, glm::vec2(0), glm::vec2(1), glm::vec2(0));
    root.addComponent<Image>().color = glm::vec4(0.02f, 0.08f, 0.16f, 0.96f);  // covers and catches taps

    // Our own picture: a sea-blue card with the house wordmark; a tap on it is the ad's click.
    GameObject& picture = e.createObject("Picture", &root);
    place(picture, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(760, 420), glm::vec2(0, 20));
    picture.addComponent<Image>().color = glm::vec4(0.05f, 0.45f, 0.7f, 1);
    picture.addComponent<Button>().onClick.bind(*this, "ClickAd");
    GameObject& mark = e.createObject("Wordmark", &picture);
    place(mark, glm::vec2(0), glm::vec2(1), glm::vec2(0));
    label(mark, "TIDEWATER\nsandbox test ad", 48);

    GameObject& title = e.createObject("Title", &root);
    place(title, glm::vec2(0.5f, 1), glm::vec2(0.5f, 1), glm::vec2(900, 60), glm::vec2(0, -50));
    label(title, "", 30);
    GameObject& countdown = e.createObject("Countdown", &root);
    place(countdown, glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(200, 60), glm::vec2(120, -50));
    label(countdown, "", 34);

    button(e, root, "Close", "Close", glm::vec2(-110, -50), *this, "CloseAd");
    button(e, root, "Skip", "Skip", glm::vec2(-110, -130), *this, "SkipAd");
    // Built hidden; present() activates it once the ad's state is stored.
    root.setActive(false);
    root_ = root;
    return root;
}

// The refusal comes before anything is stored, so the ad already up keeps its own callbacks. The
// shown callback runs last, when the panel is visible and filled in.
bool TestAdPanel::present(const TestAdRequest& request, TestAdCallbacks callbacks) {
    if (current_) return false;
    current_ = Showing{request, std::move(callbacks)};
    GameObject& root = panel();
    root.setActive(true);
    refresh();
    if (current_->callbacks.shown) current_->callbacks.shown();
    return true;
}

double TestAdPanel::secondsLeft() const {
    if (!current_) return 0;
    return std::max(0.0, current_->request.autoCloseSeconds - current_->elapsed);
}

// Finds the direct children by name, so the names must match those given in panel(). With a button
// delay of 5 and an auto-close time of 6, an interstitial gets Close at 5 seconds; a rewarded ad
// shows Skip from 5 to 6 and Close from 6. If auto-close were 3, Close would appear at 3 despite
// the longer delay. Rounding up keeps the countdown at 1 while 0.2 seconds remain.
void TestAdPanel::refresh() {
    GameObject* root = root_.get();
    if (root == nullptr || !current_) return;
    const TestAdRequest& r = current_->request;
    const bool buttons = current_->elapsed >= r.closeButtonDelaySeconds;
    const bool done = secondsLeft() <= 0;
    for (const auto& owned : root->children()) {
        GameObject* child = owned.get();
        if (child->name() == "Title") child->getComponent<Text>()->text = r.network + " - " + formatTitle(r.format, r.rewarded);
        else if (child->name() == "Countdown") child->getComponent<Text>()->text = std::to_string(static_cast<int>(std::ceil(secondsLeft())));
        // A rewarded ad may be closed only once watched; before that, only skipped.
        else if (child->name() == "Close") child->setActive(r.rewarded ? done : (buttons || done));
        else if (child->name() == "Skip") child->setActive(r.rewarded && buttons && !done);
    }
}

void TestAdPanel::update() {
    if (!current_) return;
    current_->elapsed += engine().time().unscaledDeltaTime();
    // The reward is recorded once the countdown ends, so a player who leaves the ad open and
    // closes it later still gets it.
    if (current_->request.rewarded && secondsLeft() <= 0) current_->earned = true;
    if (closesByItself && secondsLeft() <= 0) {
        finish(current_->request.rewarded);
        // The ad is gone at this point, and its closed callback may already have presented
        // another, which should not be handled further in this step.
        return;
    }
    refresh();
}

// Passes on the recorded reward, which stays false for ads that are not rewarded.
void TestAdPanel::CloseAd() {
    if (current_) finish(current_->earned);
}

void TestAdPanel::SkipAd() {
    if (current_) finish(false);
}

// Leaves the ad up and its countdown running, so one ad can report several clicks.
void TestAdPanel::ClickAd() {
    if (current_ && current_->callbacks.clicked) current_->callbacks.clicked();
}

// Needs an ad to be up. The state is moved out and the panel hidden before the callback runs, so
// the callback can present the next ad at once; in another order that ad would be refused, or
// hidden straight away.
void TestAdPanel::finish(bool earned) {
    Showing done = std::move(*current_);
    current_.reset();
    if (GameObject* root = root_.get()) root->setActive(false);
    if (done.callbacks.closed) done.callbacks.closed(earned);
}

void TestAdPanel::onDestroy() {
    // An ad up when the panel ends closes unrewarded, so its network does not wait forever.
    if (current_) finish(false);
    // Comes after finish(), which still uses the panel to hide it.
    if (GameObject* root = root_.get()) engine().destroy(*root);
}

}  // namespace tw::adsandbox
