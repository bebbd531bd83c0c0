// Vehicle selection: browsing without wrapping (and the two directions' differences), buying
// with coins, and starting the level with the chosen vehicle.
#include "game/gameflow/menus/vehicle_selction.hpp"

#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

// Steps through three vehicles priced 0, 100 and 250 and checks what each step shows, saves and
// labels. The fixture wires the selection to plain objects and runs one frame, so each test begins
// with vehicle 0 open and owned. Browsing decides whether the play or the buy button is shown, a
// purchase moves coins into a saved ownership flag, and play or back names a scene and shows the
// hidden loader.
class VehicleSelectionTest : public FlowTest {
protected:
    VehicleSelectionTest() {
        services();
        GameObject& ships = object("Ships");
        for (int n = 0; n < 3; ++n) {
            GameObject& ship = object("Ship" + std::to_string(n), &ships);
            ship.setActive(n == 0);
            vehicles.push_back(&ship);
        }
        play = &object("Play");
        buy = &object("Buy");
        // The buy button's own label is separate from the price text, because the two browsing
        // directions write to different ones.
        buyLabel = &make<Text>("Label", buy);
        price = &make<Text>("Price");
        broke = &object("NotEnoughCash");
        broke->setActive(false);
        GameObject& screen = object("Loading");
        screen.setActive(false);
        loader = &screen.addComponent<SceneLoader>();

        selection = &make<VehicleSelction>("VehicleSelection");
        for (GameObject* v : vehicles) selection->Vehicles.emplace_back(*v);
        selection->prices = {0, 100, 250};
        selection->playButton = *play;
        selection->BuyButton = *buy;
        selection->buyText = *price;
        selection->notEnoughtCash = *broke;
        selection->_sceneLoader = *loader;
        selection->i = 3;
        frames(1);
    }

    int coins() { return engine.prefs().getInt("Coins", 0); }
    float height(int vehicle) const { return vehicles[static_cast<std::size_t>(vehicle)]->transform().position().y; }
    bool shown(const GameObject* o) const { return o->activeSelf(); }

    std::vector<GameObject*> vehicles;
    GameObject *play = nullptr, *buy = nullptr, *broke = nullptr;
    Text *buyLabel = nullptr, *price = nullptr;
    SceneLoader* loader = nullptr;
    VehicleSelction* selection = nullptr;
};

TEST_F(VehicleSelectionTest, OpensOnVehicleZeroOwnedWithTheBuyButtonHidden) {
    EXPECT_EQ(selection->currentIndex(), 0);
    EXPECT_FALSE(shown(buy));
    EXPECT_TRUE(shown(play));
    // Vehicle 0 is saved as owned on opening, without a purchase.
    EXPECT_EQ(engine.prefs().getInt("VehicleBuy0"), 1);
}

TEST_F(VehicleSelectionTest, WithoutCoinsTheNextVehicleCannotBeBought) {
    selection->ShowNextVehilce();
    EXPECT_TRUE(shown(vehicles[1]));
    EXPECT_FALSE(shown(vehicles[0]));
    EXPECT_TRUE(shown(buy));
    EXPECT_FALSE(shown(play));
    EXPECT_EQ(price->text, "100");
    // With 0 coins against a price of 100, the purchase shows the notice and changes neither the
    // coins nor the ownership flag, and the buy button stays.
    selection->PurchaseVehicle();
    EXPECT_TRUE(shown(broke));
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(engine.prefs().hasKey("VehicleBuy1"));
    EXPECT_TRUE(shown(buy));
}

TEST_F(VehicleSelectionTest, BuyingWithExactlyThePriceLeavesNoCoinsAndOwnsTheVehicle) {
    int raised = 0;
    Data_Container::Instance()->onCoinsUpdate.addListener([&] { ++raised; });
    // Coins equal to the price must be enough: 100 - 100 leaves 0, and the coin event is raised
    // once.
    engine.prefs().setInt("Coins", 100);
    selection->ShowNextVehilce();
    selection->PurchaseVehicle();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(shown(play));
    EXPECT_FALSE(shown(buy));
    EXPECT_FALSE(shown(broke));
    // Leaving and coming back makes the selection work out the buttons again, so the purchase has
    // to have been remembered.
    selection->ShowPreviousVehilce();
    selection->ShowNextVehilce();
    EXPECT_TRUE(shown(play));
    EXPECT_FALSE(shown(buy));
}

TEST_F(VehicleSelectionTest, ForwardRaisesTheVehicleLeftAndLabelsThePriceBackwardDoesNeither) {
    selection->ShowNextVehilce();  // 0 -> 1: vehicle 0 raised
    selection->ShowPreviousVehilce();  // 1 -> 0: vehicle 1 stays
    selection->ShowNextVehilce();  // 0 -> 1: vehicle 0 raised again
    // Vehicle 0 was left going forward and ends at 6, while vehicle 1 was left going backward and
    // stays at 0.
    EXPECT_FLOAT_EQ(height(0), 6.0f);
    EXPECT_FLOAT_EQ(height(1), 0.0f);

    selection->ShowNextVehilce();  // 1 -> 2: the price in the price label
    EXPECT_EQ(price->text, "250");
    selection->ShowPreviousVehilce();  // 2 -> 1: the bare price in the buy button's own label
    EXPECT_EQ(buyLabel->text, "100");
    // Still the 250 from the forward step, since stepping back did not touch this text.
    EXPECT_EQ(price->text, "250");
    EXPECT_FLOAT_EQ(height(2), 0.0f);
}

TEST_F(VehicleSelectionTest, BrowsingStopsAtBothEndsButStillClicks) {
    selection->ShowPreviousVehilce();
    EXPECT_EQ(selection->currentIndex(), 0);
    selection->ShowNextVehilce();
    selection->ShowNextVehilce();
    // The index goes 0, 1, 2 and then stays at 2. The refused step must not raise the vehicle
    // either, hence the height of 0 below.
    selection->ShowNextVehilce();
    EXPECT_EQ(selection->currentIndex(), 2);
    EXPECT_TRUE(shown(vehicles[2]));
    EXPECT_FLOAT_EQ(height(2), 0.0f);
    frames(1);
    // One step back and three forward make four clicks, two of them from refused steps.
    EXPECT_EQ(clicks(), 4);
}

TEST_F(VehicleSelectionTest, PlayAndBackLoadTheirScenesBehindTheLoader) {
    engine.prefs().setInt("VehicleBuy2", 1);
    selection->ShowNextVehilce();
    selection->ShowNextVehilce();
    selection->PlayGame();
    // The default of -1 would show up if the key had never been saved.
    EXPECT_EQ(engine.prefs().getInt("SelectedVehicleNum", -1), 2);
    EXPECT_EQ(loader->sceneName_s, "GamePlay");
    EXPECT_TRUE(loader->gameObject().activeSelf());

    // Hidden again so that the active flag below can only come from BackToMainMenu.
    loader->gameObject().setActive(false);
    selection->BackToMainMenu();
    EXPECT_EQ(loader->sceneName_s, "MainMenu");
    EXPECT_TRUE(loader->gameObject().activeSelf());
}

}  // namespace
}  // namespace tw::testing
