#pragma once
// Makes a square picture of a row as wide as its parent is high: once, in the first frame its
// picture element is known (the one on the same object, when none was set).
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"

class HeightAndWidthMatcher : public tw::Component {
    TW_COMPONENT(HeightAndWidthMatcher, tw::Component)
public:
    /// True once the width has been set.
    bool done() const { return isSetted; }

    static void describe(tw::TypeBuilder<HeightAndWidthMatcher>& t);

protected:
    void update() override;

private:
    tw::Ref<tw::Image> _image;
    bool isSetted = false;
};
