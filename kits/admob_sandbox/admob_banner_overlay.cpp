/*
 * Mirrors the SDK's list of banner views into scene objects once per frame. Each late update
 * creates an object for a view met for the first time, switches objects on or off to match their
 * views, then destroys those whose view has left the list. The map from view to object carries
 * this state between frames, and the root canvas is made when the first banner needs it.
 */
#include "kits/admob_sandbox/admob_banner_overlay.hpp"

#include <set>
#include <string>

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "kits/adsandbox/panel_parts.hpp"
#include "kits/admob_sandbox/mobile_ads_sandbox.hpp"

namespace tw::admob {
namespace {

// The result serves as both anchor and pivot, in fractions of the parent with y pointing up:
// TopRight gives (1, 1), so the banner's own top right corner sits on the screen's.
glm::vec2 anchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

}  // namespace

GameObject& AdmobBannerOverlay::root() {
    if (GameObject* existing = root_.get()) return *existing;
    Engine& e = engine();
    GameObject& r = e.createObject("AdmobBanners");
    e.dontDestroyOnLoad(r);
    r.addComponent<Canvas>().sortingOrder = sortingOrder;
    adsandbox::place(r, glm::vec2(0), glm::vec2(1), glm::vec2(0));
    root_ = r;
    return r;
}

int AdmobBannerOverlay::bannersShown() const {
    int n = 0;
    for (const auto& [view, object] : drawn_)
        if (const GameObject* o = object.get(); o != nullptr && o->activeSelf()) ++n;
    return n;
}

void AdmobBannerOverlay::lateUpdate() {
    if (sdk_ == nullptr) return;
    const Device* device = engine().service<Device>();
    // Converts device pixels to layout units: on a screen 2560 pixels wide the factor is 1280 /
    // 2560 = 0.5, so a banner of 640 pixels is drawn 320 units wide. Without a device or a known
    // width, pixels are used unchanged.
    const float toReference = device != nullptr && device->screenWidth() > 0 ? kReferenceResolution.x / device->screenWidth() : 1.0f;
    std::set<const AdmobBannerView*> live;
    for (const auto& view : sdk_->banners()) {
        live.insert(view.get());
        Ref<GameObject>& drawn = drawn_[view.get()];
        // A new map entry starts out empty, so this branch runs on a view's first frame and later
        // frames reuse the object.
        if (!drawn) {
            GameObject& o = engine().createObject("Banner" + std::to_string(++made_), &root());
            // A view keeps its size and position for its life: placed once.
            const glm::vec2 anchor = anchorOf(view->position());
            adsandbox::place(o, anchor, anchor, glm::vec2(view->widthInPixels(), view->heightInPixels()) * toReference).pivot = anchor;
            o.addComponent<Image>().color = glm::vec4(0.96f, 0.93f, 0.78f, 1);
            GameObject& text = engine().createObject("Label", &o);
            adsandbox::place(text, glm::vec2(0), glm::vec2(1), glm::vec2(0));
            Text& t = adsandbox::label(text, "Test Ad " + std::to_string(view->size().widthDp) + "x" + std::to_string(view->size().heightDp) +
                                                 "\n" + view->adUnitId(),
                                       11);
            t.color = glm::vec4(0.1f, 0.1f, 0.1f, 1);
            drawn = o;
        }
        GameObject& o = *drawn;
        const bool shown = view->visible() && view->loaded();
        // The state is set only when it differs, so an unchanged banner is not switched again
        // every frame.
        if (o.activeSelf() != shown) o.setActive(shown);
    }
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        // The view may already be freed here, so the key is only compared as an address and must
        // not be dereferenced.
        if (live.count(it->first) != 0) {
            ++it;
            continue;
        }
        if (GameObject* o = it->second.get()) engine().destroy(*o);
        it = drawn_.erase(it);
    }
}

void AdmobBannerOverlay::onDestroy() {
    // The root is a separate object kept across scenes, so it would outlast this component if it
    // were not destroyed here.
    if (GameObject* r = root_.get()) engine().destroy(*r);
}

}  // namespace tw::admob
