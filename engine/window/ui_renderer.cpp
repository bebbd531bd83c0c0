/*
 * Draws the interface through Dear ImGui's background draw list, on top of what the framebuffer
 * holds. Until init() has succeeded, draw() and processEvent() do nothing. Each draw() starts an
 * ImGui frame, sends the graphics through drawGraphic() in the order of uiDrawList, later ones on
 * top, and renders the list. Images go out as the quads of their mesh, while drawText() treats a
 * text's quads as cells to place font glyphs in.
 */
#include "engine/window/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/gl/gpu_textures.hpp"
#include "engine/loop/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/utf8.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/ui_pointer.hpp"

namespace tw {

namespace {

/// Pixel heights the font is baked at; a text uses the smallest one at least as tall as needed.
constexpr float kFontSizes[] = {28.0f, 72.0f};

/// Characters that take no glyph quad in a text's mesh (they only advance).
bool advancesOnly(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x00A0 || cp == 0x3000; }

// ImGui keeps a pointer to the ranges, not a copy, until the font atlas is built, so the array is
// static. The first call fills it and needs an ImGui context; later calls reuse it.
const ImWchar* glyphRanges() {
    static ImVector<ImWchar> ranges;
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder b;
        b.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
        static const ImWchar extra[] = {0x0100, 0x017F,   // Latin Extended-A
                                        0x2000, 0x206F,   // punctuation: dashes, quotes, ellipsis
                                        0x20A0, 0x20CF,   // currency signs
                                        0x2190, 0x21FF,   // arrows
                                        0x25A0, 0x25FF,   // geometric shapes
                                        0x2600, 0x26FF,   // symbols: stars, suns
                                        0};
        b.AddRanges(extra);
        b.BuildRanges(&ranges);
    }
    return ranges.Data;
}

// The cast drops the fraction, so 255 dimmed by 0.78 is 198.9 and becomes 198; the clamp keeps
// each channel within its byte.
ImU32 packed(glm::u8vec4 c, glm::vec4 k) {
    auto ch = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 255.0f)); };
    return IM_COL32(ch(c.r * k.r), ch(c.g * k.g), ch(c.b * k.b), ch(c.a * k.a));
}

glm::u8vec4 mixColor(glm::u8vec4 a, glm::u8vec4 b, float t) {
    return glm::u8vec4(glm::vec4(a) + (glm::vec4(b) - glm::vec4(a)) * t + 0.5f);
}

}  // namespace

std::vector<std::string> interfaceFontCandidates() {
    std::vector<std::string> out;
    if (const char* v = std::getenv("TIDEWATER_FONT"); v != nullptr && *v != '\0') out.emplace_back(v);
    out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf");
    out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    return out;
}

// init() cleans up after its own failures, so only a successful one leaves work here. Shutting
// down the OpenGL back end deletes GL objects, so the window's context must still exist and be
// current.
UiRenderer::~UiRenderer() {
    if (!ready_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool UiRenderer::init(SdlWindow& window, const std::string& fontFile, std::string* warning, std::string* error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is saved
    io.LogFilename = nullptr;
    std::error_code ec;
    if (!fontFile.empty() && std::filesystem::is_regular_file(fontFile, ec)) {
        for (float size : kFontSizes) {
            ImFontConfig config;
            config.OversampleH = 1;
            config.OversampleV = 1;
            if (ImFont* f = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), size, &config, glyphRanges())) fonts_.push_back(f);
        }
        monospace_ = true;
    }
    if (fonts_.empty()) {
        if (warning) *warning = "interface font " + (fontFile.empty() ? std::string("(none)") : fontFile) + " not found; using ImGui's built-in font";
        fonts_.push_back(io.Fonts->AddFontDefault());
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext())) {
        if (error) *error = "ImGui cannot use the SDL window";
        ImGui::DestroyContext();
        return false;
    }
    // The shader version has to match the kind of context the window ended up with.
    const char* glsl = window.dialect() == gl::Dialect::Es300 ? "#version 300 es" : "#version 330 core";
    if (!ImGui_ImplOpenGL3_Init(glsl)) {
        if (error) *error = "ImGui cannot draw with this OpenGL context";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

void UiRenderer::processEvent(const SDL_Event& e) {
    if (ready_) ImGui_ImplSDL2_ProcessEvent(&e);
}

ImFont* UiRenderer::fontFor(float pixelHeight) const {
    // Relies on fonts_ running from small to large. With heights 28 and 72, a need of 25 gets 28,
    // 30 gets 72, and 100 also gets 72, which is then enlarged.
    for (ImFont* f : fonts_)
        if (f->FontSize >= pixelHeight) return f;
    return fonts_.back();
}

void UiRenderer::draw(Engine& engine, glm::ivec2 size, const UiPointer& pointer, gl::TextureCache& textures, double realTime) {
    if (!ready_) return;
    // The back ends go first: the SDL one supplies the display size and framebuffer scale that
    // ImGui::NewFrame and the coordinate conversions below use.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    list_ = ImGui::GetBackgroundDrawList();
    const glm::vec2 screen(size);
    for (UiGraphic* g : uiDrawList(engine)) drawGraphic(engine, *g, screen, pointer, textures, realTime);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    list_ = nullptr;
}

void UiRenderer::drawGraphic(Engine& engine, UiGraphic& g, glm::vec2 size, const UiPointer& pointer, gl::TextureCache& textures, double realTime) {
    const std::vector<UiVertex>& mesh = g.mesh(size);
    GameObject& o = g.gameObject();
    // A button or toggle shows its state on its own graphic.
    glm::vec4 k(1.0f);
    bool interactable = true;
    if (const auto* b = o.getComponent<Button>()) interactable = b->interactable;
    else if (const auto* t = o.getComponent<Toggle>()) interactable = t->interactable;
    else interactable = true;
    const bool control = o.getComponent<Button>() != nullptr || o.getComponent<Toggle>() != nullptr;
    // The first match wins: a control that is not interactable stays half transparent even while
    // pressed or hovered.
    if (control && !interactable) k = {0.78f, 0.78f, 0.78f, 0.5f};
    else if (control && pointer.pressed() == &o) k = {0.78f, 0.78f, 0.78f, 1.0f};
    else if (control && pointer.hovered() == &o) k = {0.96f, 0.96f, 0.96f, 1.0f};

    if (g.type().isA(Text::staticType())) {
        auto& text = static_cast<Text&>(g);
        const InputField* field = pointer.focused();
        const bool caret = field != nullptr && field->textComponent.get() == &text;
        if (k != glm::vec4(1.0f)) {
            std::vector<UiVertex> tinted = mesh;
            for (UiVertex& v : tinted) v.color = glm::u8vec4(glm::clamp(glm::vec4(v.color) * k, 0.0f, 255.0f));
            drawText(text, tinted, size, caret, realTime);
        } else {
            drawText(text, mesh, size, caret, realTime);
        }
        return;
    }
    if (mesh.size() < 4) return;
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 fb = io.DisplayFramebufferScale;
    // Flips y and divides by the framebuffer scale. In a picture 1440 pixels high at scale 2, y =
    // 1440 (the top) becomes 0 and y = 0 becomes 720.
    auto at = [&](glm::vec2 p) { return ImVec2(p.x / fb.x, (size.y - p.y) / fb.y); };
    GLuint tex = 0;
    if (g.type().isA(Image::staticType()))
        if (const auto& sprite = static_cast<Image&>(g).sprite; !sprite.empty()) tex = textures.get(engine, sprite);
    // Without a texture, a quad samples the white pixel of the font atlas, so its vertex colours
    // show unchanged.
    const ImVec2 white = io.Fonts->TexUvWhitePixel;
    if (tex != 0) list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)));
    for (std::size_t q = 0; q + 3 < mesh.size(); q += 4) {
        list_->PrimReserve(6, 4);
        // Read after PrimReserve, which may start a new vertex offset and reset this index. The
        // four corners become two triangles that share the diagonal from 0 to 2.
        const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
        for (int i : {0, 1, 2, 0, 2, 3}) list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        for (std::size_t i = 0; i < 4; ++i) {
            const UiVertex& v = mesh[q + i];
            list_->PrimWriteVtx(at(v.position), tex != 0 ? ImVec2(v.uv.x, v.uv.y) : white, packed(v.color, k));
        }
    }
    // Brings back the font atlas, which texts and untextured quads sample.
    if (tex != 0) list_->PopTextureID();
}

void UiRenderer::drawText(Text& text, const std::vector<UiVertex>& mesh, glm::vec2 size, bool caret, double realTime) {
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 fb = io.DisplayFramebufferScale;
    auto at = [&](glm::vec2 p) { return ImVec2(p.x / fb.x, (size.y - p.y) / fb.y); };
    // Only characters that own a quad are kept, so that glyphs and mesh quads line up by index.
    std::vector<char32_t> glyphs;
    for (char32_t cp : decodeUtf8(text.plainText()))
        if (cp != U'\n' && cp != U'\r' && !advancesOnly(cp)) glyphs.push_back(cp);
    const std::size_t quads = mesh.size() / 4;
    float caretX = -1, caretBottom = 0, caretHeight = 0;
    if (!glyphs.empty() && quads > 0) {
        // Modifiers may add quads (a shadow drawn first, say): the last quads are the text's own.
        for (std::size_t q = 0; q < quads; ++q) {
            // Matches from the end, so the last quad gets the last glyph. With 3 glyphs and 6
            // quads, q = 0 gives 12 % 3 = 0, q = 3 gives 0 again and q = 5 gives 2. Adding
            // glyphs.size() * quads keeps the unsigned subtraction from going below zero.
            const char32_t cp = glyphs[(q + glyphs.size() * quads - quads) % glyphs.size()];
            const UiVertex* v = &mesh[q * 4];
            const glm::vec2 lo = v[0].position, hi = v[2].position;
            const float cellW = hi.x - lo.x, cellH = hi.y - lo.y;
            if (cellW <= 0 || cellH <= 0) continue;
            // The factor 1.2 moves to the larger font early: at scale 1, a cell 23 high asks for
            // 27.6 and gets 28, while 24 asks for 28.8 and gets 72.
            ImFont* font = fontFor(cellH * 1.2f / fb.y);
            const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(cp <= 0xFFFF ? cp : 0xFFFD));
            const ImFontGlyph* zero = font->FindGlyph(static_cast<ImWchar>('0'));
            // Noted before the glyph is checked, so a character that draws nothing still moves the
            // caret; the last cell with an area decides.
            caretX = hi.x;
            caretBottom = lo.y;
            caretHeight = cellH;
            if (g == nullptr || !g->Visible || zero == nullptr || zero->AdvanceX <= 0) continue;
            // One em fills the cell's height; the monospaced advance then matches the cell's width.
            const float scale = monospace_ ? cellW / zero->AdvanceX : cellH / font->FontSize;
            const float lineH = font->FontSize * scale;
            // Centres the glyph's line in the cell. With FontSize 28, a '0' advance of 14 and a
            // cell 7 by 16, scale is 0.5 and lineH 14, so the pen starts 1 below the cell's top.
            // Glyph offsets count downward, hence the minus signs for y.
            const glm::vec2 pen(lo.x + (cellW - g->AdvanceX * scale) * 0.5f, hi.y + (lineH - cellH) * 0.5f);  // top left, y up
            const glm::vec2 p0(pen.x + g->X0 * scale, pen.y - g->Y0 * scale), p1(pen.x + g->X1 * scale, pen.y - g->Y1 * scale);
            // Blends the cell's corner colours at a point of the glyph, so a gradient spans the
            // whole cell and is not squeezed into the glyph. Vertices 0 and 3 are the bottom edge,
            // 1 and 2 the top.
            auto colorAt = [&](glm::vec2 p) {
                const float fx = std::clamp((p.x - lo.x) / cellW, 0.0f, 1.0f), fy = std::clamp((p.y - lo.y) / cellH, 0.0f, 1.0f);
                return packed(mixColor(mixColor(v[0].color, v[3].color, fx), mixColor(v[1].color, v[2].color, fx), fy), glm::vec4(1.0f));
            };
            list_->PrimReserve(6, 4);
            const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
            for (int i : {0, 1, 2, 0, 2, 3}) list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            const glm::vec2 corners[4] = {{p0.x, p1.y}, {p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}};
            const ImVec2 uvs[4] = {{g->U0, g->V1}, {g->U0, g->V0}, {g->U1, g->V0}, {g->U1, g->V1}};
            for (int i = 0; i < 4; ++i) list_->PrimWriteVtx(at(corners[i]), uvs[i], colorAt(corners[i]));
        }
    }
    if (!caret || std::fmod(realTime, 1.0) >= 0.5) return;
    // No cell placed the caret, as in an empty field, so it goes just inside the left edge,
    // centred in height and as tall as the scaled font.
    if (caretX < 0) {
        const UiRect r = text.screenRect(size);
        const float h = static_cast<float>(text.fontSize) * layoutFrame(text.gameObject(), size).scale.y;
        caretX = r.min.x + 2;
        caretHeight = h;
        caretBottom = r.center().y - h * 0.5f;
    }
    const glm::u8vec4 c = text.color32();
    // The width is 8% of the height but at least 2: a height of 50 gives 4, a height of 20 gives 2
    // instead of 1.6.
    list_->AddRectFilled(at({caretX + 1, caretBottom + caretHeight}), at({caretX + 1 + std::max(2.0f, caretHeight * 0.08f), caretBottom}),
                         IM_COL32(c.r, c.g, c.b, c.a));
}

}  // namespace tw
