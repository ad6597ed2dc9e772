/*
 * Turns the canvases' ordered graphics into flat vertex, index, glyph and command buffers that a
 * renderer can walk. The render hook only raises a flag; the next lastFrame call lowers it and has
 * Build refill the one shared set of lists, which the reset hook empties. Build updates the
 * canvases first, then takes each graphic through visibility tests, transforms its mesh to screen
 * space, drops it if clipped away, and otherwise adds a command with its index and glyph ranges.
 */
#include "engine/canvas/CanvasDrawList.h"

#include "engine/canvas/ComponentKinds.h"
#include "engine/canvas/Mask.h"

namespace vessa {

namespace {
std::vector<CanvasDrawList>& Frame() {
    static std::vector<CanvasDrawList> lists;
    return lists;
}
// The render step only marks the lists out of date; they are built when a renderer (or a test)
// asks for them, so a headless frame builds none.
bool& Stale() {
    static bool stale = false;
    return stale;
}
// Clearing releases the references the commands hold to graphics, textures and fonts. With the
// flag lowered too, lastFrame returns an empty vector until the next render step.
const int resetHook = Engine::AddHook(Hook::Reset, [] {
    Frame().clear();
    Stale() = false;
});
const int renderHook = Engine::AddHook(Hook::Render, [] { Stale() = true; });

// True when an enabled Mask on the graphic's own figment asks for its shape not to be drawn. The
// kMaskShape bit is set only where a dynamic cast to Mask succeeded, which is what makes the
// static cast valid.
bool HiddenMaskGraphic(const Graphic& g) {
    for (auto& c : g.figment().components())
        if (canvas_detail::KindsOf(c.get()) & canvas_detail::kMaskShape) {
            auto* m = static_cast<const Mask*>(c.get());
            if (m->enabled() && !m->showMaskGraphic()) return true;
        }
    return false;
}
}  // namespace

const std::vector<CanvasDrawList>& CanvasDrawing::lastFrame() {
    // Calls between two render steps return the same vector without rebuilding, so a caller's
    // reference sees its contents replaced by the first call after the next step.
    if (Stale()) {
        Stale() = false;
        Build(Frame());
    }
    return Frame();
}

void CanvasDrawing::Build(std::vector<CanvasDrawList>& out) {
    // Must come before the draw order and the graphics are read, since this update is what
    // collects them along with their alpha and clip rectangles.
    Canvas::ForceUpdateCanvases();
    const std::vector<Canvas*>& order = Canvas::DrawOrder();
    out.resize(order.size());
    for (size_t ci = 0; ci < order.size(); ++ci) {
        Canvas* canvas = order[ci];
        CanvasDrawList& list = out[ci];
        list.Clear();
        list.canvas = canvas;
        list.sortingOrder = canvas->sortingOrder();
        const Camera* cam = canvas->eventCamera();
        for (const Ref<Graphic>& ref : canvas->orderedGraphics()) {
            Graphic* g = ref.get();
            if (!g || HiddenMaskGraphic(*g)) continue;
            float alpha = g->inheritedAlpha();
            if (alpha <= 0.f) continue;
            const std::optional<Rect>& clip = g->clipRect();
            const VertexHelper& mesh = g->GetModifiedMesh();
            if (mesh.currentIndexCount() == 0) continue;
            Matrix4x4 m = g->transform().localToWorldMatrix();
            Color tint = g->tintColor();
            // The alpha inherited from above goes into the tint, so it reaches mesh colours and
            // glyphs alike. A tint alpha of 0.8 under an inherited 0.5 becomes 0.4, which is no
            // longer plain white, so the vertex colours get multiplied.
            tint.a *= alpha;
            bool plainTint = tint == Color::white();
            uint32_t base = static_cast<uint32_t>(list.vertices.size());
            const auto& src = mesh.vertices();
            list.vertices.resize(base + src.size());
            DrawVertex* dst = list.vertices.data() + base;
            // Affine transform written out: the UI's matrices have no projection part.
            const float m00 = m[0][0], m01 = m[0][1], m02 = m[0][2], m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
            const float m20 = m[2][0], m21 = m[2][1], m22 = m[2][2], m30 = m[3][0], m31 = m[3][1], m32 = m[3][2];
            float loX = INFINITY, loY = INFINITY, hiX = -INFINITY, hiY = -INFINITY;
            for (size_t i = 0; i < src.size(); ++i) {
                const UIVertex& v = src[i];
                const float x = v.position.x, y = v.position.y, z = v.position.z;
                Vector3 w{m00 * x + m10 * y + m20 * z + m30, m01 * x + m11 * y + m21 * z + m31, m02 * x + m12 * y + m22 * z + m32};
                DrawVertex& dv = dst[i];
                // Without an event camera, world x and y already count as screen pixels, and depth
                // is flattened to 0.
                dv.position = cam ? cam->WorldToScreenPoint(w) : Vector3(w.x, w.y, 0.f);
                dv.uv = {v.uv0.x, v.uv0.y};
                dv.color = plainTint ? v.color : Color32::From(v.color.ToColor() * tint);
                loX = std::min(loX, dv.position.x);
                loY = std::min(loY, dv.position.y);
                hiX = std::max(hiX, dv.position.x);
                hiY = std::max(hiY, dv.position.y);
            }
            Vector2 lo(loX, loY), hi(hiX, hiY);
            // Wholly clipped away: nothing to draw.
            if (clip && !clip->Overlaps(Rect::MinMax(lo.x, lo.y, hi.x, hi.y))) {
                // Only vertices have been appended so far, so cutting back to base undoes this
                // graphic entirely. Indices, glyphs and the command must therefore be added after
                // this test.
                list.vertices.resize(base);
                continue;
            }
            DrawCommand cmd;
            cmd.graphic = g;
            cmd.texture = g->mainTexture();
            cmd.clip = clip;
            cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
            // Mesh indices count from the graphic's own first vertex, so they are shifted into the
            // shared buffer: after a four-vertex quad, base is 4 and the next mesh's index 0
            // becomes 4.
            for (int i : mesh.indices()) list.indices.push_back(base + static_cast<uint32_t>(i));
            cmd.indexCount = static_cast<uint32_t>(mesh.indices().size());
            if (canvas_detail::KindsOf(g) & canvas_detail::kInkline) {
                auto* text = static_cast<Inkline*>(g);
                cmd.kind = DrawCommand::Kind::Glyphs;
                cmd.font = text->font();
                cmd.firstGlyph = static_cast<uint32_t>(list.glyphs.size());
                Vector3 localUp = Vector3(m[1]);  // one local unit upwards, in world space
                // Back to front: the shadow (with the outline's reach), the outline, the glyphs.
                struct Pass {
                    Vector2 offset;  // canvas units
                    float outline;   // canvas units
                    const Color* color;
                };
                Pass passes[3];
                int passCount = 0;
                if (text->hasShadow())
                    passes[passCount++] = {text->shadowOffset(), text->outlineWidth(), &text->shadowColor()};
                if (text->outlineWidth() > 0.f) passes[passCount++] = {Vector2(0.f), text->outlineWidth(), &text->outlineColor()};
                passes[passCount++] = {Vector2(0.f), 0.f, nullptr};
                const auto& placed = text->glyphs();
                // Passes form the outer loop so that every glyph's shadow and outline lies beneath
                // all the glyph faces, even where neighbours overlap.
                for (int p = 0; p < passCount; ++p) {
                    const Pass& pass = passes[p];
                    for (const Inkline::GlyphPlacement& gp : placed) {
                        if (gp.box.width <= 0) continue;
                        Vector3 w = Vector3(m * Vector4(gp.origin.x + pass.offset.x, gp.origin.y + pass.offset.y, 0.f, 1.f));
                        GlyphDraw gd;
                        gd.codepoint = gp.codepoint;
                        gd.face = gp.face;
                        gd.bold = gp.bold;
                        Vector3 s = cam ? cam->WorldToScreenPoint(w) : w;
                        gd.origin = {s.x, s.y};
                        // Measured per glyph, because under a perspective camera the scale varies
                        // with depth. Without a camera it is the length of the up vector: at
                        // length 2, size 14 gives 28 pixels and an outline of 1.5 gives 3.
                        float pixelsPerUnit = cam ? glm::length(Vector2(cam->WorldToScreenPoint(w + localUp)) - Vector2(s))
                                                  : glm::length(localUp);
                        gd.pixelSize = gp.size * pixelsPerUnit;
                        gd.outline = pass.outline * pixelsPerUnit;
                        // Shadow and outline keep their own red, green and blue but take on the
                        // glyph's and the graphic's alpha, so they fade with the text: 0.5 in a
                        // shadow over a graphic alpha of 0.5 gives 0.25 before the tint.
                        Color c = pass.color ? Color(pass.color->r, pass.color->g, pass.color->b, pass.color->a * gp.color.a * g->color().a)
                                             : gp.color * g->color();
                        gd.color = Color32::From(c * tint);
                        list.glyphs.push_back(gd);
                    }
                }
                // Covers all passes: ten visible glyphs with both shadow and outline count 30.
                cmd.glyphCount = static_cast<uint32_t>(list.glyphs.size()) - cmd.firstGlyph;
            }
            list.commands.push_back(std::move(cmd));
        }
    }
}

}  // namespace vessa
