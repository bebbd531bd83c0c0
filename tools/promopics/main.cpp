// Draws the example cross-promotion pictures: an icon per promoted game (a boat on waves in the
// game's colours), a house-ad picture for each of the two house-ad games, and the rating stars.
// Usage: tw_promopics STUDIO_CROSSPROMO_DIR RESOURCES_DIR
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each picture goes through the same path: main makes a blank Canvas, drawScene or drawStars fills
// it pixel by pixel, and save writes it as a PNG. Shapes have no depth, so whatever is drawn later
// covers what came before. Colours stay floats from 0 to 1 until Canvas::set turns them into
// bytes.
struct Rgb {
    float r, g, b;
};

struct Canvas {
    int w, h;
    std::vector<std::uint8_t> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height * 4), 0) {}
    void set(int x, int y, Rgb c, float a = 1.0f) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
        const float src[3] = {c.r, c.g, c.b};
        // The cast truncates, so channels must stay within 0 to 1; white at a = 0.5 over black
        // gives 127.
        for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(p[i] * (1 - a) + 255.0f * src[i] * a);
        // Keeping the larger alpha means a faint layer never makes an opaque pixel more
        // transparent.
        p[3] = static_cast<std::uint8_t>(std::fmax(p[3], 255.0f * a));
    }
    bool save(const std::filesystem::path& file) const {
        return stbi_write_png(file.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
    }
};

// t is not clamped: values outside 0 to 1 extrapolate beyond the two colours.
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

/// Sky over sea with a boat: hull, cabin and a wave line, scaled to the canvas.
void drawScene(Canvas& c, Rgb sky, Rgb sea, Rgb hull) {
    const float horizon = c.h * 0.6f;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // The phase spans about 16 radians across any width, so icons and ads show the same
            // two and a half waves.
            const float wave = std::sin(x * 0.25f * 64.0f / c.w + y * 0.1f) * c.h * 0.02f;
            if (y < horizon + wave) c.set(x, y, mix(sky, {1, 1, 1}, 0.4f * y / horizon));
            else c.set(x, y, mix(sea, {0, 0, 0.2f}, 0.5f * (y - horizon) / (c.h - horizon)));
        }
    // s is pixels per boat unit: 1 for a 64 x 64 icon, 4.5 for a 320 x 180 ad, where the height
    // limits it.
    const float cx = c.w * 0.5f, s = std::fmin(c.w, c.h * 1.6f) / 64.0f;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Negative dy is above the horizon. The hull's half-width shrinks from 20 units at dy
            // = -6 to 10.4 at dy = 2.
            const float dx = (x - cx) / s, dy = (y - horizon) / s;
            // Hull: a trapezoid just above the horizon, narrower at the keel.
            if (dy > -6 && dy < 2 && std::fabs(dx) < 20 - (dy + 6) * 1.2f) c.set(x, y, hull);
            // Cabin and funnel.
            if (dy > -13 && dy <= -6 && dx > -8 && dx < 6) c.set(x, y, {0.95f, 0.95f, 0.9f});
            if (dy > -19 && dy <= -13 && dx > 0 && dx < 4) c.set(x, y, mix(hull, {0, 0, 0}, 0.3f));
            // The windows lie inside the cabin, so this test must come after it.
            if (dy > -11 && dy < -8 && (std::fabs(dx + 4) < 1.2f || std::fabs(dx - 1) < 1.2f)) c.set(x, y, {0.2f, 0.4f, 0.7f});
        }
}

/// Five stars in a row, filled gold (the rating bar's fill shows part of it).
void drawStars(Canvas& c) {
    const float r = c.h * 0.45f;
    for (int i = 0; i < 5; ++i) {
        // Centres each star in its fifth of the width: at 160 x 32, r is 14.4 and the centres fall
        // at 16, 48, 80 and so on.
        const float cx = r + i * (c.w / 5.0f) + (c.w / 5.0f - 2 * r) / 2, cy = c.h / 2.0f;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const float dx = x - cx, dy = y - cy;
                // With y down, the quarter turn puts angle 0 straight up, so a point faces
                // upwards.
                const float angle = std::atan2(dy, dx) + 3.14159265f / 2, dist = std::sqrt(dx * dx + dy * dy);
                // The two added turns keep fmod's input positive; k then runs from 0 to 1 between
                // neighbouring points.
                const float k = std::fmod(angle + 6.2831853f * 2, 6.2831853f / 5) / (6.2831853f / 5);
                // The edge is r at a point (k = 0) and 0.45 r in the notch (k = 0.5).
                const float edge = r * (0.45f + 0.55f * std::fabs(1 - 2 * k));
                if (dist < edge) c.set(x, y, {1.0f, 0.78f, 0.1f});
            }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STUDIO_CROSSPROMO_DIR RESOURCES_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path promo = argv[1], resources = argv[2];
    // Saving does not create folders, so this comes first; it also creates promo itself, which the
    // house ads need.
    std::filesystem::create_directories(promo / "icons");
    std::filesystem::create_directories(resources / "promotion");
    const Rgb skies[] = {{0.45f, 0.7f, 0.95f}, {0.95f, 0.6f, 0.35f}, {0.55f, 0.45f, 0.8f}, {0.5f, 0.85f, 0.75f}};
    const Rgb seas[] = {{0.05f, 0.35f, 0.6f}, {0.1f, 0.3f, 0.45f}, {0.1f, 0.2f, 0.5f}, {0.0f, 0.45f, 0.5f}};
    const Rgb hulls[] = {{0.8f, 0.15f, 0.1f}, {0.15f, 0.15f, 0.2f}, {0.95f, 0.75f, 0.1f}, {0.2f, 0.6f, 0.25f}};
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        Canvas icon(64, 64);
        drawScene(icon, skies[i], seas[i], hulls[i]);
        // save stands left of && so that it still runs after an earlier failure.
        ok = icon.save(promo / "icons" / ("game" + std::to_string(i + 1) + ".png")) && ok;
    }
    // Reuses the first two palettes, so each ad matches the icon with its number.
    for (int i = 0; i < 2; ++i) {
        Canvas ad(320, 180);
        drawScene(ad, skies[i], seas[i], hulls[i]);
        ok = ad.save(promo / ("housead" + std::to_string(i + 1) + ".png")) && ok;
    }
    Canvas stars(160, 32);
    drawStars(stars);
    ok = stars.save(resources / "promotion" / "stars.png") && ok;
    if (!ok) std::fprintf(stderr, "could not write every picture\n");
    return ok ? 0 : 1;
}
