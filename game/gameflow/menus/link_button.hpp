#pragma once
// Opens a fixed web address through the platform's link opener (the full privacy policy, say).
// The address is scene data; the opener refuses anything but http, https and store links.
#include <string>

#include "engine/scene/component.hpp"

class LinkButton : public tw::Component {
    TW_COMPONENT(LinkButton, tw::Component)
public:
    std::string url;

    /// Opens `url`; the platform's link opener must exist.
    void OpenLink();

    static void describe(tw::TypeBuilder<LinkButton>& t) { t.field("url", &LinkButton::url).op("OpenLink", &LinkButton::OpenLink); }
};
