/*
 * Browses, sells and starts vehicles around one index, vehicleindex: the browsing handlers move
 * it, and pricing, purchase and play read it. The ownership flags in the preferences decide
 * whether showButtons offers play or buy, and PurchaseVehicle writes the same flags, so a bought
 * vehicle is still playable when browsed to again. start has to run before the handlers, because
 * click needs the object it finds.
 */
#include "game/gameflow/menus/vehicle_selction.hpp"

#include <string>

#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/settings/sound_manager.hpp"
#include "game/util/element_at.hpp"

// SceneLoader counts its minimum time in scaled seconds, so a time scale left at 0 would keep its
// clock from advancing.
void VehicleSelction::awake() { engine().time().setTimeScale(1.0); }

void VehicleSelction::start() {
    SM = engine().findWithTag("Sound");
    BuyButton->setActive(false);
    engine().prefs().setInt(GameFlowKeys::vehicleBuy(0), 1);
}

// Only the tagged object is kept from start; its SoundManager is looked up anew on each click.
void VehicleSelction::click() {
    tw::GameObject& sound = tw::require(SM.get(), "object tagged Sound");
    tw::require(sound.getComponent<SoundManager>(), "SoundManager on " + sound.path()).PlaySound(0);
}

// prices runs parallel to Vehicles and needs an entry for each vehicle that can be shown unowned.
int VehicleSelction::price() const { return elementAt(prices, vehicleindex, "prices"); }

void VehicleSelction::ShowNextVehilce() {
    click();
    // With three vehicles, index 2 stops here; an empty list stops here too. The cast keeps the
    // comparison signed.
    if (vehicleindex + 1 >= static_cast<int>(Vehicles.size())) return;
    tw::GameObject& leaving = *elementAt(Vehicles, vehicleindex, "Vehicles");
    leaving.setActive(false);
    tw::Transform& t = leaving.transform();
    // The raise adds to the current height: with i = 5, a vehicle left forwards twice stands 10
    // higher.
    t.setPosition(t.position() + glm::vec3(0.0f, static_cast<float>(i), 0.0f));
    ++vehicleindex;
    elementAt(Vehicles, vehicleindex, "Vehicles")->setActive(true);
    engine().log().info("Vehicleindex" + std::to_string(vehicleindex));
    showButtons(PriceLabel::BuyText);
}

void VehicleSelction::ShowPreviousVehilce() {
    click();
    if (vehicleindex - 1 < 0) return;
    elementAt(Vehicles, vehicleindex, "Vehicles")->setActive(false);
    --vehicleindex;
    elementAt(Vehicles, vehicleindex, "Vehicles")->setActive(true);
    engine().log().info("Vehicleindex" + std::to_string(vehicleindex));
    showButtons(PriceLabel::ButtonText);
}

void VehicleSelction::showButtons(PriceLabel label) {
    // A missing key reads as 0, so a vehicle counts as unowned until its flag is saved as 1.
    if (engine().prefs().getInt(GameFlowKeys::vehicleBuy(vehicleindex), 0) == 1) {
        playButton->setActive(true);
        BuyButton->setActive(false);
        return;
    }
    playButton->setActive(false);
    BuyButton->setActive(true);
    if (label == PriceLabel::BuyText) {
        buyText->text = std::to_string(price());  // a price in coins, beside the coin mark
    } else {
        tw::GameObject& first = BuyButton->child(0);
        tw::require(first.getComponent<tw::Text>(), "Text on " + first.path()).text = std::to_string(price());
    }
}

void VehicleSelction::PurchaseVehicle() {
    click();
    Data_Container& data = tw::require(Data_Container::Instance(), "Data_Container instance");
    const int cost = price();
    // Exactly enough coins suffice: a price of 500 with 500 coins goes through and leaves 0. A
    // refusal returns before the flag, the coins or the buttons change.
    if (data.Coins() < cost) {
        notEnoughtCash->setActive(true);
        return;
    }
    playButton->setActive(true);
    BuyButton->setActive(false);
    engine().prefs().setInt(GameFlowKeys::vehicleBuy(vehicleindex), 1);
    // The new balance is passed, not the cost: 1000 coins and a price of 300 store 700.
    data.Coins(data.Coins() - cost);
}

void VehicleSelction::loadBehindLoader(const char* scene) {
    // The name goes in before the object is shown, because showing the loader can start the load
    // by itself. That relies on its executeInStart being set, as LoadScene is not called here.
    _sceneLoader->sceneName_s = scene;
    _sceneLoader->gameObject().setActive(true);
}

void VehicleSelction::PlayGame() {
    click();
    // vehicleindex is lost with this scene, so the choice is carried over in the preferences.
    engine().prefs().setInt(GameFlowKeys::SelectedVehicleNum, vehicleindex);
    loadBehindLoader("GamePlay");
}

void VehicleSelction::BackToMainMenu() {
    click();
    loadBehindLoader("MainMenu");
}

void VehicleSelction::describe(tw::TypeBuilder<VehicleSelction>& t) {
    using Self = VehicleSelction;
    t.field("Vehicles", &Self::Vehicles)
        .field("prices", &Self::prices)
        .field("playButton", &Self::playButton)
        .field("_sceneLoader", &Self::_sceneLoader)
        .field("BuyButton", &Self::BuyButton)
        .field("buyText", &Self::buyText)
        .field("i", &Self::i)
        .field("notEnoughtCash", &Self::notEnoughtCash)
        .op("ShowNextVehilce", &Self::ShowNextVehilce)
        .op("ShowPreviousVehilce", &Self::ShowPreviousVehilce)
        .op("PurchaseVehicle", &Self::PurchaseVehicle)
        .op("PlayGame", &Self::PlayGame)
        .op("BackToMainMenu", &Self::BackToMainMenu);
}
