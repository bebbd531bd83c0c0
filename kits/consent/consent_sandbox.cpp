/*
 * Fills the kit's settings from the configuration table, taking each default from a freshly made
 * ConsentSandbox. The numbers are seconds, with 0 to 60 as the range of the latencies and 0 to
 * 3600 for the unattended answer.
 */
#include "kits/consent/consent_sandbox.hpp"

#include "engine/platform/sandbox_settings.hpp"

ConsentSandbox ConsentSandbox::read(const tw::SandboxSettings& t) {
    ConsentSandbox s;
    s.updateLatencySeconds = t.number("update_latency", s.updateLatencySeconds, 0, 60);
    s.updateError = t.text("update_error", s.updateError);
    s.region = t.choice("region", s.region, {"eea", "other"});
    s.formLatencySeconds = t.number("form_latency", s.formLatencySeconds, 0, 60);
    s.unattendedAnswer = t.choice("unattended_answer", s.unattendedAnswer, {"none", "consent", "decline"});
    s.unattendedAnswerSeconds = t.number("unattended_answer_after", s.unattendedAnswerSeconds, 0, 3600);
    return s;
}
