/*
 * Builds the built-in quality levels from positional values, so each row must follow the order in
 * which QualityLevel declares its fields.
 */
#include "engine/platform/quality_level.hpp"

namespace tw {

std::vector<QualityLevel> defaultQualityLevels() {
    QualityLevel veryLow{"Very Low", 0.8f, false, 1024, 60.0f, false, 0.3f, 300.0f};
    QualityLevel low{"Low", 0.9f, false, 1024, 60.0f, true, 0.5f, 500.0f};
    QualityLevel medium{"Medium", 1.0f, true, 1024, 80.0f, true, 0.75f, 800.0f};
    QualityLevel high{"High", 1.0f, true, 2048, 150.0f, true, 1.0f, 1500.0f};
    return {veryLow, low, medium, high};
}

}  // namespace tw
