#pragma once
// Runs of the game in a real window on a virtual X display (xvfb-run, software OpenGL), played
// by a script that ends with a screenshot, and readers of the screenshots: pixels, means and
// shares of colours over rectangles (y from the bottom, like the engine's screen positions).
// Without xvfb-run the tests are skipped. Set TIDEWATER_SCREENSHOT_DIR to keep the screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/picture.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {

inline bool haveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

/// A screenshot, read with y from the bottom like the engine's screen positions.
struct Shot {
    Picture picture;

    glm::ivec3 at(int x, int yFromBottom) const {
        const int y = picture.height - 1 - yFromBottom;
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4;
        return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
    }
    /// The mean colour over the rectangle [x, y, w, h] (bottom-left origin), shrunk by `inset` on
    /// each side so that edges do not count.
    glm::vec3 mean(const nlohmann::json& rect, float inset = 0.2f) const {
        const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int py = static_cast<int>(y + h * inset); py < static_cast<int>(y + h * (1 - inset)); ++py)
            for (int px = static_cast<int>(x + w * inset); px < static_cast<int>(x + w * (1 - inset)); ++px, ++n) sum += glm::vec3(at(px, py));
        return n > 0 ? sum / static_cast<float>(n) : sum;
    }
    /// The share of the pixels in rows [y0, y1) that pass `test`.
    template <class F>
    double share(int y0, int y1, F&& test) const {
        return share(0, y0, picture.width, y1, test);
    }
    /// The share of the pixels in columns [x0, x1) of rows [y0, y1) that pass `test`.
    template <class F>
    double share(int x0, int y0, int x1, int y1, F&& test) const {
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) hits += test(at(x, y)) ? 1 : 0;
        return all > 0 ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
    }
    /// How many pixels in columns [x0, x1) of rows [y0, y1) pass `test`.
    template <class F>
    long count(int x0, int y0, int x1, int y1, F&& test) const {
        long hits = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x) hits += test(at(x, y)) ? 1 : 0;
        return hits;
    }
    /// How many different colours the picture holds (up to `cap`).
    int colours(int cap = 64) const {
        std::vector<glm::ivec3> seen;
        for (int y = 0; y < picture.height; y += 3)
            for (int x = 0; x < picture.width; x += 3) {
                const glm::ivec3 c = at(x, y);
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
                if (static_cast<int>(seen.size()) >= cap) return cap;
            }
        return static_cast<int>(seen.size());
    }
};

inline float distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

inline float luminance(glm::ivec3 c) { return 0.299f * static_cast<float>(c.r) + 0.587f * static_cast<float>(c.g) + 0.114f * static_cast<float>(c.b); }

/// The spread (standard deviation) of the luminance over columns [x0, x1) of rows [y0, y1).
inline float contrast(const Shot& s, int x0, int y0, int x1, int y1) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const double l = luminance(s.at(x, y));
            sum += l;
            squares += l * l;
        }
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
}

struct WindowRun {
    int status = -1;
    std::string output;
    nlohmann::json dump;
    std::optional<Shot> shot;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }

    /// The shipped configuration with MAX never initialising: the ad policy starts loading only
    /// once both networks have, so no ad comes up over the screens the tests look at (and a
    /// window waits for the player to close one). Returns its path.
    std::string quietConfig() {
        std::ifstream in(std::filesystem::path(TIDEWATER_TESTS_DIR) / ".." / "content" / "config" / "game.toml");
        std::string toml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "[sandbox.max]\nseed = 2\ninit_delay = 0.5\ninit_fails = false";
        const std::size_t at = toml.find(from);
        if (at == std::string::npos) ADD_FAILURE() << "the shipped configuration has no " << from;
        else toml.replace(at, from.size(), "[sandbox.max]\nseed = 2\ninit_delay = 0.5\ninit_fails = true");
        const std::filesystem::path file = dir / "game.toml";
        std::ofstream(file) << toml;
        return file.string();
    }

    /// True in a build that carries the address sanitizer, where software drawing of long window
    /// runs takes minutes; such runs check there what the plain build does not.
    static bool skipUnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }

    /// Plays `script` in a 1280 x 720 window with `args`, the script ending with a screenshot
    /// named `name`; returns the run, its state dump and the screenshot. The window runs on the
    /// fixed step, so the script's waits meet the same frames however busy the machine is.
    WindowRun run(const std::string& name, const std::string& args, const std::string& script) {
        const std::filesystem::path shotFile = dir / (name + ".png");
        std::ofstream(dir / "script.txt") << script << "screenshot " << shotFile.string() << "\n";
        // The display libraries keep some allocations to the end of the process, which the leak
        // checker of sanitizer builds would report; every other test keeps leak checking.
        const std::string game = "-s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 TIDEWATER_LOOPBACK_ONLY=1 '" +
                                    std::string(TIDEWATER_EXE) + "' --screensize 1280x720 --fixed-step --config '" + quietConfig() + "' --data-dir '" +
                                    (dir / "data").string() + "' --script '" +
                                    (dir / "script.txt").string() + "' --dump-state '" + (dir / "state.json").string() + "' " + args + " 2>&1";
        WindowRun r;
        // Each run asks for a display number of its own (from the process id), since two
        // `xvfb-run -a` started at once may share one display and the first to end takes it
        // from the other; a number that is taken makes Xvfb fail to start: try another then.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int display = 200 + static_cast<int>((static_cast<long>(::getpid()) * 7 + attempt * 131) % 5000);
            const std::string command = "timeout 280 xvfb-run -n " + std::to_string(display) + " " + game;
            r.output.clear();
            FILE* pipe = ::popen(command.c_str(), "r");
            if (pipe == nullptr) return r;
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
            const int status = ::pclose(pipe);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (r.output.find("Xvfb failed to start") == std::string::npos) break;
        }
        if (std::ifstream f(dir / "state.json"); f) r.dump = nlohmann::json::parse(f, nullptr, false);
        r.shot = readShot(shotFile);
        return r;
    }

    /// The screenshot `file` of a run (kept in TIDEWATER_SCREENSHOT_DIR when that is set).
    static std::optional<Shot> readShot(const std::filesystem::path& file) {
        if (const char* keep = std::getenv("TIDEWATER_SCREENSHOT_DIR"); keep != nullptr && *keep != '\0') {
            std::error_code ec;
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(), std::filesystem::copy_options::overwrite_existing, ec);
        }
        std::ifstream f(file, std::ios::binary);
        if (!f) return std::nullopt;
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        Shot s;
        if (!decodePicture(bytes, s.picture, std::size_t{4096} * 4096).empty()) return std::nullopt;
        return s;
    }

    /// The rectangle of the pressable object at `path` in a run's dump, or null.
    static const nlohmann::json* target(const WindowRun& r, const std::string& path) {
        for (const auto& t : r.dump["window"]["pointerTargets"])
            if (t["path"] == path) return &t["rect"];
        ADD_FAILURE() << "no pressable object " << path << " on the screen";
        return nullptr;
    }

    /// Checks what every screenshot must be: the window's size, and more than a few colours.
    static void expectAPicture(const WindowRun& r) {
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_TRUE(r.shot) << "no screenshot\n" << r.output;
        EXPECT_EQ(r.shot->picture.width, 1280);
        EXPECT_EQ(r.shot->picture.height, 720);
        EXPECT_GT(r.shot->colours(), 4) << "the frame is (nearly) one colour";
    }

    /// Where a script's own "screenshot" of `name` is written (for the later look with `extra`).
    std::string shotPath(const std::string& name) const { return (dir / (name + ".png")).string(); }
    /// A screenshot the script took under `name`, kept like the run's own.
    std::optional<Shot> extra(const std::string& name) const { return readShot(dir / (name + ".png")); }

    TempDir dir;
};

}  // namespace tw::testing
