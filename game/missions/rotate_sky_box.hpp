#pragma once
// Turns the sky: every frame the sky material's "_Rotation" becomes the game time × `rotateSpeed`.
#include "engine/scene/component.hpp"

class rotateSkyBox : public tw::Component {
    TW_COMPONENT(rotateSkyBox, tw::Component)
public:
    float rotateSpeed = 1.0f;

    static void describe(tw::TypeBuilder<rotateSkyBox>& t) { t.field("rotateSpeed", &rotateSkyBox::rotateSpeed); }

protected:
    void update() override;
};
