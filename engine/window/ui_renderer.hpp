#pragma once
// Draws the interface (every graphic of uiDrawList: images, texts, the parts of buttons,
// sliders, toggles and input fields) over the scene with Dear ImGui. Elements are placed by the
// engine's own layout (anchors on the 1280 x 720 reference design, scaled to the window by their
// Canvas), so what is drawn is what the pointer hits. Texts use DejaVu Sans Mono, whose
// character cells match the engine's text layout, each character in its quad's colour (rich-text
// colour tags, gradients). A button's own graphic dims when it is not interactable and darkens
// while pressed; the focused input field shows a caret.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/ui_vertex.hpp"

union SDL_Event;
struct ImFont;
struct ImDrawList;

namespace tw {

class Engine;
class SdlWindow;
class Text;
class UiGraphic;
class UiPointer;

namespace gl {
class TextureCache;
}

/// Where the interface font comes from: the first of these that exists.
std::vector<std::string> interfaceFontCandidates();

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Sets up Dear ImGui on `window`'s context with the font at `fontFile` (ImGui's own font,
    /// with a warning in `warning`, when the file cannot be read). False, with the reason in
    /// `error`, when ImGui's back ends cannot start.
    bool init(SdlWindow& window, const std::string& fontFile, std::string* warning, std::string* error);
    /// Passes an event to ImGui (its own bookkeeping; the game's input goes through SdlInput).
    void processEvent(const SDL_Event& e);
    /// Draws the interface of `engine` over the current framebuffer of `size` pixels.
    void draw(Engine& engine, glm::ivec2 size, const UiPointer& pointer, gl::TextureCache& textures, double realTime);

private:
    void drawGraphic(Engine& engine, UiGraphic& g, glm::vec2 size, const UiPointer& pointer, gl::TextureCache& textures, double realTime);
    void drawText(Text& text, const std::vector<UiVertex>& mesh, glm::vec2 size, bool caret, double realTime);
    ImFont* fontFor(float pixelHeight) const;

    bool ready_ = false;
    ImDrawList* list_ = nullptr;
    std::vector<ImFont*> fonts_;  // by size, smallest first
    bool monospace_ = false;
};

}  // namespace tw
