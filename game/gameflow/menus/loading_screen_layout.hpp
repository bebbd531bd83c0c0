#pragma once
// The one layout of the loading screen, built from the template "LoadingScreen" inside each
// scene's loader (a TemplateContent kept under the loader's object): the game's title, the
// bar on its track, the percentage and a tip. When it wakes it hands its bar and percentage to
// the SceneLoader on its parent (where the loader has none of its own) and shows one of its
// tips: they take turns through a run, from one the game's random numbers choose.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class LoadingScreenLayout : public tw::Component {
    TW_COMPONENT(LoadingScreenLayout, tw::Component)
public:
    tw::Ref<tw::Image> bar;
    tw::Ref<tw::Text> percent;
    tw::Ref<tw::Text> tip;
    std::vector<std::string> tips;

    static void describe(tw::TypeBuilder<LoadingScreenLayout>& t);

protected:
    void awake() override;
};
