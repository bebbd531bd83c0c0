#include "game/connectivity/set_user_access_value_for_ad_networkds.hpp"

#include "engine/platform/device.hpp"
#include "game/connectivity/consent_keys.hpp"

void SetUserAccessValueForAdNetworkds::awake() {
    Singleton::awake();
    if (auto* device = engine().service<tw::Device>()) device->setSleepTimeout(tw::Device::kNeverSleep);
    if (engine().prefs().getInt(ConsentKeys::IsConsentSetted, 0) != 0) {
        engine().time().setTimeScale(1.0);
        PostUserAction();
        return;
    }
    engine().time().setTimeScale(0.0);
    consentPanelToEnable->setActive(true);
}

void SetUserAccessValueForAdNetworkds::onDisable() { engine().time().setTimeScale(1.0); }

void SetUserAccessValueForAdNetworkds::SetConsentToYes() { answer(1); }

void SetUserAccessValueForAdNetworkds::SetConsentToNo() { answer(0); }

void SetUserAccessValueForAdNetworkds::answer(int value) {
    // The panel goes at the end of the frame: a second tap before then (the other button, or
    // the same one twice) neither changes the answer nor starts a second load.
    if (answered_) return;
    answered_ = true;
    engine().time().setTimeScale(1.0);
    engine().prefs().setInt(ConsentKeys::IsConsentSetted, 1);
    engine().prefs().setInt(ConsentKeys::ConsentValue, value);
    PostUserAction();
}

void SetUserAccessValueForAdNetworkds::PostUserAction() {
    // Between frames, and only while this component is still there.
    post([this] {
        consentPanelToEnable->setActive(false);
        sceneLoader->LoadScene();
    });
}

void SetUserAccessValueForAdNetworkds::describe(tw::TypeBuilder<SetUserAccessValueForAdNetworkds>& t) {
    t.field("consentPanelToEnable", &SetUserAccessValueForAdNetworkds::consentPanelToEnable)
        .field("sceneLoader", &SetUserAccessValueForAdNetworkds::sceneLoader)
        .op("SetConsentToYes", &SetUserAccessValueForAdNetworkds::SetConsentToYes)
        .op("SetConsentToNo", &SetUserAccessValueForAdNetworkds::SetConsentToNo);
}
