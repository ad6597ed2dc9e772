#pragma once
// What the renderer draws of the UI: per canvas, back to front, commands over one vertex and
// index buffer in screen pixels (x right, y up, z the camera distance or 0), each with its
// texture, optional scissor rectangle and, for text, the glyphs to rasterise.
#include <optional>
#include <vector>

#include "engine/canvas/Inkline.h"

namespace vessa {

struct DrawVertex {
    Vector3 position{0, 0, 0};
    Vector2 uv{0, 0};
    Color32 color;
};

struct GlyphDraw {
    char32_t codepoint = 0;
    float pixelSize = 0;    // font size on screen
    Vector2 origin{0, 0};   // baseline pen position on screen
    Color32 color;
    int face = -1;
    bool bold = false;
    float outline = 0;  // stroke radius in screen pixels around the glyph; 0 for the glyph itself
};

struct DrawCommand {
    enum class Kind { Mesh = 0, Glyphs = 1 };
    Kind kind = Kind::Mesh;
    Ref<Graphic> graphic;
    std::shared_ptr<Texture> texture;  // null: plain colour
    std::shared_ptr<Font> font;        // glyph runs
    std::optional<Rect> clip;          // scissor in screen pixels
    uint32_t firstIndex = 0, indexCount = 0;
    uint32_t firstGlyph = 0, glyphCount = 0;
};

struct CanvasDrawList {
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<GlyphDraw> glyphs;
    std::vector<DrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        glyphs.clear();
        commands.clear();
    }
};

class CanvasDrawing {
public:
    // Updates the canvases and fills one list per sorting canvas in draw order; the lists'
    // buffers are reused from call to call.
    static void Build(std::vector<CanvasDrawList>& out);
    // The lists of the last frame that was stepped, built at the first call after its render step.
    static const std::vector<CanvasDrawList>& lastFrame();
};

}  // namespace vessa
