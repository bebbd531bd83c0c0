/*
 * Two components that hold only data: a list of object references each, and in one of them a font
 * name too. They override no engine callbacks, so their whole behaviour is the registration of
 * their fields in describe.
 */
#pragma once
// Lists kept for the editor tooling; nothing in the running game reads them.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class MissingReferencesObjectsContainer : public tw::Component {
    TW_COMPONENT(MissingReferencesObjectsContainer, tw::Component)
public:
    std::vector<tw::Ref<tw::GameObject>> missingReferencesObjects;

    static void describe(tw::TypeBuilder<MissingReferencesObjectsContainer>& t) {
        // The field is registered under a string, so renaming the member alone leaves the
        // registered name as it was.
        t.field("missingReferencesObjects", &MissingReferencesObjectsContainer::missingReferencesObjects);
    }
};

class MissingFontReferences : public tw::Component {
    TW_COMPONENT(MissingFontReferences, tw::Component)
public:
    std::vector<tw::Ref<tw::GameObject>> missingReferencesObjects;
    /// The font's resource name.
    std::string fontToAssign;

    static void describe(tw::TypeBuilder<MissingFontReferences>& t) {
        t.field("missingReferencesObjects", &MissingFontReferences::missingReferencesObjects)
            .field("fontToAssign", &MissingFontReferences::fontToAssign);
    }
};
