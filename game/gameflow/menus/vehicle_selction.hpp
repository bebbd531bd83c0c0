#pragma once
// The vehicle-selection screen: the vehicles one at a time, browsed with next and previous
// (no wrapping), bought with coins when not owned, and the level started with an owned one.
// Vehicle 0 is always owned; ownership of vehicle n is "VehicleBuy" followed by n (1 = owned).
// Every visit starts at vehicle 0; the chosen index is saved as "SelectedVehicleNum".
//
// The two browsing directions differ, as the screen always has: going forward raises the
// vehicle being left by `i` and writes the price (in coins, shown beside the coin mark) into
// `buyText`; going back leaves the vehicle where it is and writes it into the text of the buy
// button's first child. Handlers play the button click through the sound manager on the object tagged
// "Sound" first, also when they then refuse.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/menus/scene_loader.hpp"

class VehicleSelction : public tw::Component {
    TW_COMPONENT(VehicleSelction, tw::Component)
public:
    /// The vehicles in index order; only the current one is shown.
    std::vector<tw::Ref<tw::GameObject>> Vehicles;
    /// Price in coins of each vehicle.
    std::vector<int> prices;
    tw::Ref<tw::GameObject> playButton;
    /// The screen's loading screen (hidden until used).
    tw::Ref<SceneLoader> _sceneLoader;
    /// Buys the current vehicle; its first child carries a text.
    tw::Ref<tw::GameObject> BuyButton;
    /// The price label written when going forward.
    tw::Ref<tw::Text> buyText;
    /// Height by which a vehicle is raised when the next one is shown.
    int i = 0;
    /// The panel telling the player that the coins do not suffice.
    tw::Ref<tw::GameObject> notEnoughtCash;

    /// Click; shows the next vehicle unless this is the last one.
    void ShowNextVehilce();
    /// Click; shows the previous vehicle unless this is vehicle 0.
    void ShowPreviousVehilce();
    /// Click; buys the current vehicle when the coins suffice, else shows notEnoughtCash.
    void PurchaseVehicle();
    /// Click; saves the current index and loads "GamePlay" behind the loader.
    void PlayGame();
    /// Click; loads "MainMenu" behind the loader.
    void BackToMainMenu();

    /// The index of the vehicle on display.
    int currentIndex() const { return vehicleindex; }

    static void describe(tw::TypeBuilder<VehicleSelction>& t);

protected:
    /// Time scale 1.
    void awake() override;
    /// Finds the sound manager's object, hides the buy button and marks vehicle 0 owned.
    void start() override;

private:
    enum class PriceLabel { BuyText, ButtonText };

    void click();
    /// Shows the play button for an owned vehicle, else the buy button with its price.
    void showButtons(PriceLabel label);
    int price() const;
    void loadBehindLoader(const char* scene);

    int vehicleindex = 0;
    tw::Ref<tw::GameObject> SM;
    glm::vec3 pos{0.0f};  // kept as the screen has it; nothing uses it
};
