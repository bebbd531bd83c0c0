#pragma once
// Shows a different, high star rating each time it is enabled: the rating picture filled to a
// random fraction between 0.83 and 1.
#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"

class RatingPngSetter : public tw::Component {
    TW_COMPONENT(RatingPngSetter, tw::Component)
public:
    /// The rating picture, shown partly filled.
    tw::Ref<tw::Image> ratingImage;

    static constexpr float kLowest = 0.83f;
    static constexpr float kHighest = 1.0f;

    static void describe(tw::TypeBuilder<RatingPngSetter>& t);

protected:
    void onEnable() override;

private:
    tw::Random random_;
    bool seeded_ = false;
};
