// The progress bar: redrawn in place on a terminal, a plain line per tenth elsewhere.
#include "app/adsim/progress_bar.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace tw {
namespace {

TEST(ProgressBar, DrawsItsShareInCells) {
    EXPECT_EQ(ProgressBar::line(0.0, 10), "[..........]   0%");
    // 0.45 of 10 cells is 4.5, and a cell is drawn only once it is full, so 4 appear while the
    // figure still says 45%.
    EXPECT_EQ(ProgressBar::line(0.45, 10), "[####......]  45%");
    EXPECT_EQ(ProgressBar::line(1.0, 10), "[##########] 100%");
    EXPECT_EQ(ProgressBar::line(7.0, 4), "[####] 100%");  // clamped
    EXPECT_EQ(ProgressBar::line(-1.0, 4), "[....]   0%");
}

TEST(ProgressBar, OffATerminalWritesOneLinePerTenth) {
    std::ostringstream out;
    {
        ProgressBar bar(out, false, "job");
        // 101 updates must shrink to 11 lines, and finish may not add a twelfth once 100% is
        // written.
        for (int i = 0; i <= 100; ++i) bar.update(i, 100, "working");
        bar.finish("done");
    }
    const std::string text = out.str();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << text;  // 0%, 10%, ... 100%, once each
    EXPECT_NE(text.find("job [##############################] 100%  working\n"), std::string::npos) << text;
}

TEST(ProgressBar, OnATerminalRedrawsOneLineAndEndsIt) {
    std::ostringstream out;
    {
        ProgressBar bar(out, true, "job");
        bar.update(1, 4, "a longer detail");
        // finish draws a full bar even though the last update stood at 1 of 4.
        bar.finish("done");
    }
    const std::string text = out.str();
    EXPECT_EQ(text.front(), '\r');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text.back(), '\n');
    // "a longer detail" has 15 characters and "done" 4, so 11 would stay on screen after the
    // carriage return; the match asks for 10 of those blanks.
    EXPECT_NE(text.find("100%  done          "), std::string::npos) << text;  // blanks over the longer line
}

}  // namespace
}  // namespace tw
