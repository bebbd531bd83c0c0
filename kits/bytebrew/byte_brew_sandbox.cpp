/*
 * Starts from a default-constructed sandbox and hands its own values to the lookups as their
 * defaults.
 */
#include "kits/bytebrew/byte_brew_sandbox.hpp"

#include "engine/platform/sandbox_settings.hpp"

ByteBrewSandbox ByteBrewSandbox::read(const tw::SandboxSettings& t) {
    ByteBrewSandbox s;
    s.initLatencySeconds = t.number("init_latency", s.initLatencySeconds, 0, 60);
    s.initError = t.text("init_error", s.initError);
    return s;
}
