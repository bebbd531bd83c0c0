#pragma once
// A small progress bar for long commands. On a terminal it redraws one line in place
// ("[#########...........]  45%  9/20 sessions"), at most ten times a second; elsewhere (a
// file, a pipe, CI logs) it writes a plain line at each tenth of the way instead, so logs stay
// readable.
#include <chrono>
#include <iosfwd>
#include <string>

namespace tw {

class ProgressBar {
public:
    /// A bar on `out`; `terminal` chooses the redrawn line. `label` leads every line.
    ProgressBar(std::ostream& out, bool terminal, std::string label);
    /// Ends the line the bar drew, if it has not been finished.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    /// The work has come `done` of `total` (clamped to 0..total); `detail` follows the figure.
    void update(double done, double total, const std::string& detail);
    /// Draws the last state and ends the line (terminal) or writes the last line.
    void finish(const std::string& detail);

    /// The bar's line for a share of 0..1: "[####......]  40%" with `width` cells.
    static std::string line(double share, int width);

private:
    void draw(double share, const std::string& detail);

    std::ostream& out_;
    bool terminal_;
    std::string label_;
    std::chrono::steady_clock::time_point lastDraw_{};
    int lastTenth_ = -1;
    bool drawn_ = false;
    bool finished_ = false;
    std::size_t lastLength_ = 0;
};

/// Whether standard error is a terminal.
bool stderrIsTerminal();

}  // namespace tw
