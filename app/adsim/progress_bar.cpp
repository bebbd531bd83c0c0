/*
 * Draws progress either as one terminal line rewritten in place or as separate plain lines.
 * `update` decides whether a state is worth drawing, and `draw` writes it in the form `terminal_`
 * selects. `finish` closes the bar, after which further calls do nothing.
 */
#include "app/adsim/progress_bar.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace tw {
namespace {
constexpr int kCells = 30;
constexpr auto kRedraw = std::chrono::milliseconds(100);
}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool terminal, std::string label)
    : out_(out), terminal_(terminal), label_(std::move(label)) {}

ProgressBar::~ProgressBar() {
    // Without this, the next message would start on the bar's own line.
    if (terminal_ && drawn_ && !finished_) out_ << "\n" << std::flush;
}

std::string ProgressBar::line(double share, int width) {
    // `clamp` lets NaN through, and converting that to `int` is undefined, so non-finite shares
    // become 0. Rounding down keeps a full bar for the real end: 0.999 of 30 cells fills 29 and
    // reads 99%.
    share = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
    const int full = static_cast<int>(std::floor(share * width));
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(std::floor(share * 100.0)));
    return "[" + std::string(static_cast<std::size_t>(full), '#') + std::string(static_cast<std::size_t>(width - full), '.') + "] " + percent;
}

void ProgressBar::update(double done, double total, const std::string& detail) {
    if (finished_) return;
    const double share = total > 0 ? std::clamp(done / total, 0.0, 1.0) : 0.0;
    if (terminal_) {
        const auto now = std::chrono::steady_clock::now();
        // A skipped update is dropped, not queued; `finish` draws regardless of the interval.
        if (drawn_ && now - lastDraw_ < kRedraw) return;
        lastDraw_ = now;
        draw(share, detail);
        return;
    }
    // A share of 0.37 is tenth 3. `lastTenth_` starts at -1, so 0% gets a line too.
    const int tenth = static_cast<int>(std::floor(share * 10.0));
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    draw(share, detail);
}

void ProgressBar::finish(const std::string& detail) {
    if (finished_) return;
    if (!terminal_ && lastTenth_ == 10) {  // the last plain line is out already
        finished_ = true;
        return;
    }
    draw(1.0, detail);
    if (terminal_) out_ << "\n" << std::flush;
    finished_ = true;
}

void ProgressBar::draw(double share, const std::string& detail) {
    std::string text = label_ + " " + line(share, kCells) + "  " + detail;
    if (terminal_) {
        // Blanks over what a longer line before left behind.
        const std::size_t length = text.size();
        if (length < lastLength_) text += std::string(lastLength_ - length, ' ');
        // Holds the length without padding, since the blanks need no erasing next time.
        lastLength_ = length;
        out_ << "\r" << text << std::flush;
    } else {
        out_ << text << "\n" << std::flush;
    }
    drawn_ = true;
}

bool stderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace tw
