#pragma once
// The base of interface elements that are drawn (texts, images): it builds the element's mesh
// when the interface layer asks for it and applies the mesh modifiers on the same object. A
// mesh is made of quads: four vertices each, lower-left, upper-left, upper-right, lower-right.
//
// The mesh is kept and rebuilt only when something it is made from has changed since: the
// element's rectangle on the screen, its colour, its own content (text, fill), the set of
// enabled modifiers and their settings, or a setVerticesDirty call.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_vertex.hpp"

namespace tw {

class UiGraphic : public Graphic {
    TW_COMPONENT(UiGraphic, Graphic)
public:
    /// Whether pointer hits land on this element (see uiRaycast).
    bool raycastTarget = true;

    /// The mesh laid out for a screen of `screenSize` pixels, with every enabled modifier applied.
    const std::vector<UiVertex>& mesh(glm::vec2 screenSize);
    /// Makes the next mesh call rebuild the mesh.
    void setVerticesDirty() { dirty_ = true; }
    /// How many times the mesh has been built.
    std::uint64_t meshBuilds() const { return builds_; }

    /// The element's rectangle in pixels on a screen of `screenSize` pixels.
    UiRect screenRect(glm::vec2 screenSize) const { return layoutFrame(gameObject(), screenSize).rect(); }
    /// The colour as 8-bit channels.
    glm::u8vec4 color32() const;

    static void describe(TypeBuilder<UiGraphic>& t) {
        t.field("raycastTarget", &UiGraphic::raycastTarget);  // "color" comes from Graphic
    }

protected:
    /// Appends the element's own quads for `frame` (its rectangle is frame.rect()).
    virtual void populateMesh(std::vector<UiVertex>& out, const UiFrame& frame) const = 0;
    /// Appends to `key` everything besides rectangle and colour that the mesh is made from.
    virtual void appendMeshKey(std::string& key) const { (void)key; }

    /// Appends one quad spanning `rect`, in one colour, with picture coordinates `uvMin`..`uvMax`.
    static void addQuad(std::vector<UiVertex>& out, const UiRect& rect, glm::u8vec4 color, glm::vec2 uvMin = glm::vec2(0.0f),
                        glm::vec2 uvMax = glm::vec2(1.0f));

private:
    std::vector<UiVertex> mesh_;
    std::string builtKey_;
    bool dirty_ = true;
    std::uint64_t builds_ = 0;
};

/// Appends the raw bytes of `v` to a mesh key.
template <class T>
void appendKey(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

}  // namespace tw
