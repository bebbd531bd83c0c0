// The covering canvases and the ad-not-available panel: made once from their templates, kept
// across scene changes, then only shown and hidden; made again after a destroy. And the two
// small helpers that go with them: the keep-across-scenes marker and the screen-scale helpers.
#include <gtest/gtest.h>

#include "engine/physics2d/collider2d.hpp"
#include "game/ads/app_controller_pandrel.hpp"
#include "game/ads/keep_across_scenes_instance.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {
namespace {

// Drives the real policy's show, hide and destroy calls, then compares the instances it holds with
// the objects that exist in the engine.
class CoveringCanvases : public AdPolicyTest {
protected:
    // The scenes hold nothing but a Ground object, so a canvas found after a change was kept or
    // made by the policy and did not come with the scene.
    CoveringCanvases() {
        for (const char* name : {"Menu", "VehicleSelect", "GamePlay"}) engine.scenes().add(name, [](Scene& s) { s.createObject("Ground"); });
    }
    // The quarter second after the request gives the load frames to finish in before the test
    // looks at the new scene.
    void changeScene(const char* name) {
        engine.loadScene(name);
        advance(0.25);
    }
    /// Roots made from `templateName`, wherever they are.
    int instancesOf(const std::string& templateName) {
        int n = 0;
        // The comparison adds 0 or 1. Only parentless objects count, so a child that happens to
        // share the template's name is left out.
        engine.forEachObject([&](GameObject& o) { n += o.parent() == nullptr && o.name() == templateName; });
        return n;
    }
};

// Plain pointers taken before the first scene change serve as identities: the policy must hold the
// same three objects after each change, not equal copies.
TEST_F(CoveringCanvases, AreMadeOnceAndKeptAcrossThreeSceneChanges) {
    policy->ShowBlackBarBannerCanvas();
    policy->ShowBlackAppOpenCanvas();
    EXPECT_FALSE(policy->ShowRewardedAd(true));
    GameObject* bars = policy->canvasBlackBarInstantiateObject.get();
    GameObject* cover = policy->canvasBlackAppOpenInstantiateObject.get();
    GameObject* panel = policy->adNotAvailableCanvasInstance.get();
    // Without this check, three null pointers would compare equal to each other later and the
    // identity checks would prove nothing.
    ASSERT_TRUE(bars && cover && panel);

    for (const char* scene : {"Menu", "VehicleSelect", "GamePlay"}) {
        changeScene(scene);
        // Hiding only deactivates the object. The show calls below must bring the same instance
        // back, not make another.
        policy->HideBlackBarBannerCanvas();
        policy->HideBlackAppOpenCanvas();
        EXPECT_FALSE(bars->activeSelf());
        policy->ShowBlackBarBannerCanvas();
        policy->ShowBlackAppOpenCanvas();
        EXPECT_FALSE(policy->ShowRewardedAd(true));  // rewarded ads are off: the panel again
        EXPECT_EQ(policy->canvasBlackBarInstantiateObject.get(), bars) << scene;
        EXPECT_EQ(policy->canvasBlackAppOpenInstantiateObject.get(), cover) << scene;
        EXPECT_EQ(policy->adNotAvailableCanvasInstance.get(), panel) << scene;
        EXPECT_TRUE(bars->activeInHierarchy() && cover->activeInHierarchy() && panel->activeInHierarchy());
        EXPECT_EQ(&bars->scene(), &engine.persistentScene());
    }
    // The pointer checks can't see a stray duplicate that the policy no longer refers to; counting
    // the roots can.
    EXPECT_EQ(instancesOf("CanvasBlackBar"), 1);
    EXPECT_EQ(instancesOf("CanvasBlackAppOpen"), 1);
    EXPECT_EQ(instancesOf("AdNotAvailableCanvas"), 1);
}

// Destroying empties the policy's reference at once, though the object itself may last until later
// in the frame. The next show therefore makes a fresh one, and after a few frames exactly one root
// remains.
TEST_F(CoveringCanvases, ADestroyedInstanceIsMadeAgainOnTheNextShow) {
    policy->ShowBlackAppOpenCanvas();
    policy->DestroyBlackAppOpenCanvas();
    EXPECT_FALSE(policy->canvasBlackAppOpenInstantiateObject);
    policy->ShowBlackAppOpenCanvas();  // the same frame: not the one on its way out
    advance(0.25);
    EXPECT_EQ(instancesOf("CanvasBlackAppOpen"), 1);
    ASSERT_TRUE(policy->canvasBlackAppOpenInstantiateObject);
    EXPECT_TRUE(policy->canvasBlackAppOpenInstantiateObject->activeInHierarchy());

    policy->HideBlackBarBannerCanvas();  // nothing made yet: nothing to do
    policy->DestroyBlackBarBannerCanvas();
    // Hide and destroy must not create the canvas just to act on it.
    EXPECT_EQ(instancesOf("CanvasBlackBar"), 0);
}

TEST_F(CoveringCanvases, AMissingTemplateIsASceneSetupError) {
    // An empty template reference stands for a field left unset in the scene; showing must throw
    // instead of carrying on without a canvas.
    policy->canvasBlackBarTemplate = TemplateRef();
    EXPECT_THROW(policy->ShowBlackBarBannerCanvas(), SceneSetupError);
}

// A root with the marker survives two scene loads. A marked child is refused with a warning that
// names its path, and it goes away with its parent's scene.
TEST_F(CoveringCanvases, KeepAcrossScenesInstanceKeepsARootAndRefusesAChild) {
    GameObject& kept = liveScene().createObject("Kept");
    kept.addComponent<KeepAcrossScenesInstance>();
    GameObject& child = liveScene().createObject("Child", &liveScene().createObject("Parent"));
    child.addComponent<KeepAcrossScenesInstance>();
    changeScene("Menu");
    changeScene("GamePlay");
    EXPECT_EQ(engine.findByPath("/Kept"), &kept);
    EXPECT_EQ(engine.findByPath("/Parent/Child"), nullptr);
    EXPECT_TRUE(logged(LogLevel::Warning, "only root objects can be kept across scene loads: /Parent/Child"));
}

// One helper with an input and the result expected on the screen size set in the test body.
struct Scale {
    const char* name;
    float (*f)(float);
    float in, out;
};

class ScreenScale : public SharedBaseTest, public ::testing::WithParamInterface<Scale> {};

TEST_P(ScreenScale, MapsBetweenTheReferenceDesignAndTheScreen) {
    // The two axes scale differently from the 1280x720 design, 2400 / 1280 = 1.875 and 1080 / 720
    // = 1.5, so a helper using the wrong axis fails.
    device->setScreenSize(2400, 1080);
    EXPECT_FLOAT_EQ(GetParam().f(GetParam().in), GetParam().out);
}

// The M helpers go from design to screen, 640 * 1.875 = 1200 and 360 * 1.5 = 540; the R helpers
// divide instead, 1200 / 1.875 = 640 and 1080 / 1.5 = 720.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenScale,
                         ::testing::Values(Scale{"MWidth", &AppController_Pandrel::getMWidth, 640, 1200},
                                           Scale{"MHeight", &AppController_Pandrel::getMHeight, 360, 540},
                                           Scale{"RWidth", &AppController_Pandrel::getRWidth, 1200, 640},
                                           Scale{"RHeight", &AppController_Pandrel::getRHeight, 1080, 720},
                                           Scale{"MWidthOfZero", &AppController_Pandrel::getMWidth, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SharedBaseTest, ButtonsAndCollidersAreSwitchedTogether) {
    GameObject& a = liveScene().createObject("A");
    GameObject& b = liveScene().createObject("B");
    auto& colliderA = a.addComponent<BoxCollider2D>();
    auto& colliderB = b.addComponent<BoxCollider2D>();
    const std::vector<Ref<GameObject>> both{a, b};
    // Despite the names, the flag is the new state: false switches the entries off and true
    // switches them on.
    AppController_Pandrel::ButtonsOff(both, false);
    EXPECT_FALSE(a.activeSelf() || b.activeSelf());
    AppController_Pandrel::ButtonsOff(both, true);
    EXPECT_TRUE(a.activeSelf() && b.activeSelf());
    AppController_Pandrel::CollidersOff(both, false);
    EXPECT_FALSE(colliderA.enabled() || colliderB.enabled());

    GameObject& bare = liveScene().createObject("Bare");
    // The list is worked through in order without a check beforehand, so an object lacking a
    // collider throws only after the entries ahead of it have changed, and nothing is rolled back.
    EXPECT_THROW(AppController_Pandrel::CollidersOff({a, bare}, true), SceneSetupError);
    EXPECT_TRUE(colliderA.enabled());  // the ones before the bad entry are switched
    EXPECT_THROW(AppController_Pandrel::ButtonsOff({Ref<GameObject>()}, true), SceneSetupError);
}

}  // namespace
}  // namespace tw::testing
