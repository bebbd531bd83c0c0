// Writes the interface pictures of content/resources/ui as small PNGs drawn from simple shapes
// (discs, rings, rounded boxes, polygons), smoothed at their edges, so every run writes the same
// files.
//
//     tw_uipictures OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

struct Colour {
    float r, g, b, a;
};

/// A square or oblong RGBA canvas; shapes blend over it. Coordinates are in pixels from the
/// top-left, y down.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Colour{0, 0, 0, 0}) {}

    int width() const { return w_; }
    int height() const { return h_; }

    /// Paints `c` where `inside(x, y)` (a signed distance: negative inside) is below 0, with a
    /// one-pixel smooth edge, sampling each pixel's centre.
    void paint(const std::function<float(float, float)>& distance, Colour c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0) blend(x, y, {c.r, c.g, c.b, c.a * cover});
            }
    }

    bool write(const std::filesystem::path& file) const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(px_.size() * 4);
        for (const Colour& c : px_)
            for (float v : {c.r, c.g, c.b, c.a}) bytes.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        return stbi_write_png(file.string().c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
    }

private:
    void blend(int x, int y, Colour c) {
        Colour& d = px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
        const float a = c.a + d.a * (1 - c.a);
        if (a <= 0) return;
        d = {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a, (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
    }

    int w_, h_;
    std::vector<Colour> px_;
};

// Signed distances of the shapes (negative inside).
auto disc(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
auto ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; };
}
auto box(float x0, float y0, float x1, float y1, float radius = 0) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}
/// A thick line from (ax, ay) to (bx, by).
auto stroke(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - (ax + dx * t), y - (ay + dy * t)) - width / 2;
    };
}
/// A convex polygon, its corners clockwise on the screen (y down).
auto polygon(std::vector<std::pair<float, float>> corners) {
    return [corners](float x, float y) {
        float d = -1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto [ax, ay] = corners[i];
            const auto [bx, by] = corners[(i + 1) % corners.size()];
            const float nx = by - ay, ny = ax - bx;  // outward for clockwise corners
            const float l = std::hypot(nx, ny);
            d = std::max(d, ((x - ax) * nx + (y - ay) * ny) / l);
        }
        return d;
    };
}

const Colour kWhite{1, 1, 1, 1};
const Colour kShadow{0, 0, 0, 0.35f};

/// A loudspeaker at the left of a 64 x 64 square; with waves when on, crossed out when off.
Canvas speaker(bool on) {
    Canvas c(64, 64);
    c.paint(box(6, 22, 20, 42, 2), kWhite);
    c.paint(polygon({{16, 24}, {34, 8}, {34, 56}, {16, 40}}), kWhite);
    if (on) {
        // Two arcs of sound, 50 degrees to each side of the speaker's axis.
        for (const float r : {12.0f, 22.0f}) {
            c.paint([r](float x, float y) {
                const float d = std::abs(std::hypot(x - 32, y - 32) - r) - 2.5f;
                return std::abs(std::atan2(y - 32, x - 32)) > 0.87f ? std::max(d, 1.0f) : d;
            }, kWhite);
        }
    } else {
        c.paint(stroke(40, 22, 58, 42, 5), Colour{1, 0.35f, 0.3f, 1});
        c.paint(stroke(58, 22, 40, 42, 5), Colour{1, 0.35f, 0.3f, 1});
    }
    return c;
}

/// A gold coin with a rim and an anchor-like mark.
Canvas coin() {
    Canvas c(64, 64);
    c.paint(disc(33, 34, 28), kShadow);
    c.paint(disc(32, 32, 28), Colour{0.85f, 0.62f, 0.1f, 1});
    c.paint(disc(32, 32, 22), Colour{1.0f, 0.8f, 0.2f, 1});
    c.paint(ring(32, 32, 22, 2), Colour{0.75f, 0.52f, 0.05f, 1});
    // The mark: a "T" over a crescent, the harbour's anchor.
    c.paint(stroke(32, 18, 32, 44, 5), Colour{0.75f, 0.52f, 0.05f, 1});
    c.paint(stroke(25, 22, 39, 22, 5), Colour{0.75f, 0.52f, 0.05f, 1});
    c.paint([](float x, float y) {
        const float d = std::abs(std::hypot(x - 32, y - 34) - 11) - 2.5f;
        return y < 36 ? std::max(d, 1.0f) : d;
    }, Colour{0.75f, 0.52f, 0.05f, 1});
    return c;
}

/// A padlock.
Canvas lock() {
    Canvas c(64, 64);
    c.paint([](float x, float y) {
        const float d = std::abs(std::hypot(x - 32, y - 26) - 12) - 3.5f;
        return y > 28 ? std::max(d, std::abs(x - 32) < 8 ? 1.0f : d) : d;
    }, kWhite);
    c.paint(stroke(20, 26, 20, 32, 7), kWhite);
    c.paint(stroke(44, 26, 44, 32, 7), kWhite);
    c.paint(box(13, 30, 51, 58, 5), kWhite);
    c.paint(disc(32, 41, 4.5f), Colour{0.2f, 0.22f, 0.28f, 1});
    c.paint(box(30, 42, 34, 51, 1), Colour{0.2f, 0.22f, 0.28f, 1});
    return c;
}

/// A tick in a green disc: a level done.
Canvas done() {
    Canvas c(64, 64);
    c.paint(disc(32, 32, 29), Colour{0.15f, 0.7f, 0.3f, 1});
    c.paint(ring(32, 32, 27, 3), kWhite);
    c.paint(stroke(18, 33, 28, 43, 7), kWhite);
    c.paint(stroke(28, 43, 47, 21, 7), kWhite);
    return c;
}

/// The parking sign: a white P on blue with a white border.
Canvas parkingSign() {
    Canvas c(128, 128);
    c.paint(box(4, 4, 124, 124, 16), kWhite);
    c.paint(box(12, 12, 116, 116, 10), Colour{0.1f, 0.35f, 0.8f, 1});
    c.paint(stroke(46, 30, 46, 100, 16), kWhite);
    c.paint([](float x, float y) {
        const float d = std::abs(std::hypot(x - 60, y - 50) - 16) - 8;
        return x < 60 ? std::max(d, 1.0f) : d;
    }, kWhite);
    c.paint(stroke(46, 34, 60, 34, 16), kWhite);
    c.paint(stroke(46, 66, 60, 66, 16), kWhite);
    return c;
}

/// A ring (the parking progress, filled round by the HUD, and its track).
Canvas progressRing() {
    Canvas c(128, 128);
    c.paint(ring(64, 64, 52, 16), kWhite);
    return c;
}

/// A rounded box: the face of buttons and tiles, tinted by their colour.
Canvas rounded(int w, int h, float radius) {
    Canvas c(w, h);
    c.paint(box(1, 1, static_cast<float>(w) - 1, static_cast<float>(h) - 1, radius), kWhite);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tw_uipictures OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    struct Picture {
        const char* name;
        std::function<Canvas()> make;
    };
    const std::vector<Picture> pictures = {
        {"sound_on", [] { return speaker(true); }},
        {"sound_off", [] { return speaker(false); }},
        {"coin", coin},
        {"lock", lock},
        {"done", done},
        {"parking_sign", parkingSign},
        {"ring", progressRing},
        {"button", [] { return rounded(128, 40, 12); }},
        {"tile", [] { return rounded(96, 96, 16); }},
        {"panel", [] { return rounded(256, 160, 10); }},
    };
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const Picture& p : pictures) {
        const std::filesystem::path file = dir / (std::string(p.name) + ".png");
        if (!p.make().write(file)) {
            std::cerr << "tw_uipictures: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
