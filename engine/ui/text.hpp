#pragma once
// A text label.
#include <string>

#include "engine/scene/component.hpp"

namespace tw {

class Text : public Component {
    TW_COMPONENT(Text, Component)
public:
    std::string text;

    static void describe(TypeBuilder<Text>& t) { t.field("text", &Text::text); }
};

}  // namespace tw
