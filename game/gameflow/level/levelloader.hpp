#pragma once
// Builds the level when the gameplay scene opens, from the level number the HUD read:
//
//   odd levels   the jungle environment, day birds        even levels  the city, night birds
//   rain         levels 2, 4, 6 and 7                     sky          level 1 takes skybox[0]
//
// then the level's own content (levelsArray[Selected_level − 1]), every copy at the world
// origin without rotation; it shows the chosen ship (ships[SelectedVehicleNum]) and, for
// levels 1 to 10, the ship controls. The HUD wakes before it (its execution order is lower),
// so the level number is known when the level is built.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/template_ref.hpp"

class Gameplayhud;

class levelloader : public tw::Component {
    TW_COMPONENT(levelloader, tw::Component)
public:
    /// Level content; element i is level i + 1.
    std::vector<tw::TemplateRef> levelsArray;
    std::vector<glm::vec3> PlayerPOs;
    std::vector<tw::Ref<tw::GameObject>> p_PosiblePositions;
    tw::Ref<tw::GameObject> playerCar;
    tw::Ref<tw::GameObject> carControls;
    /// The on-screen ship driving controls.
    tw::Ref<tw::GameObject> shipControls;
    /// One per vehicle, indexed like the vehicle selection list.
    std::vector<tw::Ref<tw::GameObject>> ships;
    tw::TemplateRef jungle;
    tw::TemplateRef City;
    /// Sky settings (SceneRenderSettings holders); element 0 is the sky of level 1.
    std::vector<tw::Ref<tw::Component>> skybox;
    tw::Ref<tw::GameObject> rain;
    tw::Ref<tw::GameObject> BirdVoices;
    tw::Ref<tw::GameObject> NightBirds;

    static void describe(tw::TypeBuilder<levelloader>& t);

protected:
    /// Target frame rate 60, then the level is built.
    void awake() override;
    /// Shows the chosen ship.
    void onEnable() override;
    void start() override;

private:
    void buildLevel(int level);
    /// A copy of `tmpl` at the world origin without rotation.
    void place(const tw::TemplateRef& tmpl);

    tw::Ref<Gameplayhud> GPhud;
};
