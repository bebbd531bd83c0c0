/*
 * Fills the rating image to a random fraction on every enable, seeding its generator on the first
 * one only.
 */
#include "game/remote/rating_png_setter.hpp"

#include <random>

void RatingPngSetter::describe(tw::TypeBuilder<RatingPngSetter>& t) { t.field("ratingImage", &RatingPngSetter::ratingImage); }

void RatingPngSetter::onEnable() {
    if (!seeded_) {
        random_.seed(std::random_device{}());
        seeded_ = true;
    }
    ratingImage->fillAmount = random_.range(kLowest, kHighest);
}
