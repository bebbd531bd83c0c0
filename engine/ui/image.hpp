#pragma once
// An interface picture: the picture at `sprite` (a resource path, drawn by the front end)
// tinted by the colour, over the element's rectangle. An image of type Filled shows the part
// `fillAmount` (0..1) of it: a horizontal or vertical strip from the fill origin, or a radial
// sweep around the centre. An image without a picture is a plain coloured rectangle.
#include <string>

#include "engine/ui/ui_graphic.hpp"

namespace tw {

class Image : public UiGraphic {
    TW_COMPONENT(Image, UiGraphic)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial };

    /// Resource path of the picture; empty for none.
    std::string sprite;
    Type imageType = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Shown fraction of a Filled image, used clamped to 0..1.
    float fillAmount = 1.0f;
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Direction of a radial sweep.
    bool fillClockwise = true;

    static void describe(TypeBuilder<Image>& t);

protected:
    void populateMesh(std::vector<UiVertex>& out, const UiFrame& frame) const override;
    void appendMeshKey(std::string& key) const override;
};

}  // namespace tw
