/*
 * Turns a sprite, or a plain colour when there is none, into the mesh of a rectangle: stretched,
 * cut into nine slices, or partly filled along a line or around a point. Setters skip unchanged
 * values where they compare them and otherwise mark the mesh dirty; the populate step then fits
 * the rectangle to the sprite's aspect and picks one builder by type and fill method. The builders
 * append to the vertex helper, so their indices start from its current vertex count. Straight
 * fills end in the same quad as simple images, while radial ones make a triangle fan.
 */
#include "engine/canvas/Image.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <array>
#include <span>

namespace vessa {

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (s == m_Sprite) return;
    m_Sprite = std::move(s);
    SetAllDirty();
}
void Image::SetType(Type t) {
    if (t == m_Type) return;
    m_Type = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    if (m == m_FillMethod) return;
    m_FillMethod = m;
    // An origin names a different side or corner under each method, so it goes back to 0; callers
    // set the method first and the origin after it.
    m_FillOrigin = 0;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
    if (o == m_FillOrigin) return;
    m_FillOrigin = o;
    SetVerticesDirty();
}
void Image::SetFillAmount(float f) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing.
    f = Mathf::Clamp01(f);
    if (f == m_FillAmount) return;
    m_FillAmount = f;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
    if (on == m_FillClockwise) return;
    m_FillClockwise = on;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
    if (on == m_FillCenter) return;
    m_FillCenter = on;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    if (on == m_PreserveAspect) return;
    m_PreserveAspect = on;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
    // The floor keeps the multiplier above zero, as sizes and borders are divided by the result of
    // pixelsPerUnit.
    m_PixelsPerUnitMultiplier = std::max(0.01f, m);
    SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
    float spritePpu = m_Sprite ? m_Sprite->pixelsPerUnit : 100.f;
    float refPpu = 100.f;
    if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit();
    // Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 and multiplier
    // 1 gives 2, so 64 pixels take 32 units.
    return spritePpu / refPpu * m_PixelsPerUnitMultiplier;
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    float ppu = pixelsPerUnit();
    RectTransform& rt = rectTransform();
    // With both anchors at one point the size delta is the whole size, not an addition to a
    // stretched span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(m_Sprite->rect.size() / ppu);
}

float Image::preferredWidth() { return m_Sprite ? m_Sprite->rect.width / pixelsPerUnit() : 0.f; }
float Image::preferredHeight() { return m_Sprite ? m_Sprite->rect.height / pixelsPerUnit() : 0.f; }

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    Vector4 uv = m_Sprite ? m_Sprite->outerUV() : Vector4(0, 0, 1, 1);
    // The height checks guard the two ratio divisions below.
    if (m_Sprite && m_PreserveAspect && m_Sprite->rect.height > 0 && r.height > 0) {
        float spriteRatio = m_Sprite->rect.width / m_Sprite->rect.height;
        float rectRatio = r.width / r.height;
        Vector2 piv = rectTransform().pivot();
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * piv.y;
            r.height = h;
        } else {
            // The spare room is shared out by the pivot: a square sprite in a 200 by 100 rectangle
            // gets width 100, and a pivot of 0.5 moves it 50 to the right.
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * piv.x;
            r.width = w;
        }
    }
    switch (m_Type) {
    case Type::Sliced:
        // Without a border there is nothing to slice, and the fill-centre flag then has no effect.
        if (m_Sprite && m_Sprite->border != Vector4(0)) SlicedMesh(vh, r, uv);
        else SimpleMesh(vh, r, uv);
        break;
    case Type::Filled:
        if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) FilledMesh(vh, r, uv);
        else RadialMesh(vh, r, uv);
        break;
    case Type::Tiled:  // drawn stretched; repeating needs the renderer's wrap mode
    case Type::Simple: SimpleMesh(vh, r, uv); break;
    }
}

void Image::SimpleMesh(VertexHelper& vh, const Rect& r, const Vector4& uv) {
    Color32 c = VertexColor();
    int s = vh.currentVertCount();
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.x, uv.y});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.x, uv.w});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.z, uv.w});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.z, uv.y});
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
}

// Needs a sprite, which OnPopulateMesh checks before calling.
void Image::SlicedMesh(VertexHelper& vh, const Rect& r, const Vector4& uv) {
    const Sprite& sp = *m_Sprite;
    float ppu = pixelsPerUnit();
    Vector4 b = sp.border / ppu;  // left, bottom, right, top in canvas units
    // Borders wider than the rectangle shrink in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? r.width : r.height;
        float sum = axis == 0 ? b.x + b.z : b.y + b.w;
        if (sum > size && sum > 0) {
            // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the
            // middle column vanishes.
            float k = size / sum;
            if (axis == 0) b.x *= k, b.z *= k;
            else b.y *= k, b.w *= k;
        }
    }
    float tw = sp.texture && sp.texture->width > 0 ? static_cast<float>(sp.texture->width) : std::max(1.f, sp.rect.width);
    float th = sp.texture && sp.texture->height > 0 ? static_cast<float>(sp.texture->height) : std::max(1.f, sp.rect.height);
    float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // Texture coordinates use the border in pixels, not the shrunken one: a squeezed border still
    // shows all of its art. A border of 16 on a texture 64 wide takes 0.25.
    float us[4] = {uv.x, uv.x + sp.border.x / tw, uv.z - sp.border.z / tw, uv.z};
    float vs[4] = {uv.y, uv.y + sp.border.y / th, uv.w - sp.border.w / th, uv.w};
    Color32 c = VertexColor();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!m_FillCenter && x == 1 && y == 1) continue;
            // Drops empty cells, such as those of a zero border or of a middle squeezed away.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            int s = vh.currentVertCount();
            vh.AddVert({xs[x], ys[y], 0}, c, {us[x], vs[y]});
            vh.AddVert({xs[x], ys[y + 1], 0}, c, {us[x], vs[y + 1]});
            vh.AddVert({xs[x + 1], ys[y + 1], 0}, c, {us[x + 1], vs[y + 1]});
            vh.AddVert({xs[x + 1], ys[y], 0}, c, {us[x + 1], vs[y]});
            vh.AddTriangle(s, s + 1, s + 2);
            vh.AddTriangle(s + 2, s + 3, s);
        }
}

void Image::FilledMesh(VertexHelper& vh, const Rect& r, const Vector4& uv) {
    if (m_FillAmount <= 0.f) return;
    Rect q = r;
    Vector4 u = uv;
    float f = m_FillAmount;
    if (m_FillMethod == FillMethod::Horizontal) {
        // Rectangle and texture range are cut by the same share, so the sprite is uncovered rather
        // than squashed. At 0.25 of a width of 200 the quad is 50 wide; origin 1 holds it to the
        // right edge, and other values to the left.
        float w = r.width * f, uw = (uv.z - uv.x) * f;
        if (m_FillOrigin == 1) {
            q.x = r.xMax() - w;
            u.x = uv.z - uw;
        } else {
            u.z = uv.x + uw;
        }
        q.width = w;
    } else {
        float h = r.height * f, vh2 = (uv.w - uv.y) * f;
        if (m_FillOrigin == 1) {
            q.y = r.yMax() - h;
            u.y = uv.w - vh2;
        } else {
            u.w = uv.y + vh2;
        }
        q.height = h;
    }
    SimpleMesh(vh, q, u);
}

void Image::RadialMesh(VertexHelper& vh, const Rect& r, const Vector4& uv) {
    // An empty rectangle must stop here, since uvAt divides by its width and height.
    if (m_FillAmount <= 0.f || r.width <= 0 || r.height <= 0) return;
    const float pi = Mathf::PI;
    Vector2 centre;
    float startCw = 0, sweep = 0;  // start angle when filling clockwise, and the full sweep
    // Brings any origin into 0 to 3, negative ones too: -1 becomes 3.
    int o = ((m_FillOrigin % 4) + 4) % 4;
    switch (m_FillMethod) {
    case FillMethod::Radial90: {
        // Corners run clockwise from the lower left. From there a clockwise fill starts pointing
        // up (pi / 2) and turns to the right (0).
        const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        const float starts[4] = {pi / 2, 0, -pi / 2, pi};
        centre = corners[o];
        startCw = starts[o];
        sweep = pi / 2;
        break;
    }
    case FillMethod::Radial180: {
        // Edge middles in the order bottom, left, top, right; from the bottom one the clockwise
        // sweep goes from left over the top to right.
        const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float starts[4] = {pi, pi / 2, 0, -pi / 2};
        centre = mids[o];
        startCw = starts[o];
        sweep = pi;
        break;
    }
    default: {
        const float starts[4] = {-pi / 2, 0, pi / 2, pi};
        centre = r.center();
        startCw = starts[o];
        sweep = 2 * pi;
        break;
    }
    }
    // Clockwise turns are negative angles; counter-clockwise fills start from the sweep's other end.
    float dir = m_FillClockwise ? -1.f : 1.f;
    // For the lower-left quarter, clockwise starts at pi / 2 and counter-clockwise at 0, covering
    // the same quarter from its other end.
    float a0 = m_FillClockwise ? startCw : startCw - sweep;
    float span = sweep * m_FillAmount;
    // Follows a ray from the centre to the nearest edge it faces. The tolerance matters when the
    // centre lies on an edge: the cosine of pi / 2 comes out slightly off zero, and dividing a
    // zero distance by it would pull the point back to the centre.
    auto onBorder = [&](float a) {
        Vector2 d{std::cos(a), std::sin(a)};
        float tx = d.x > 1e-6f ? (r.xMax() - centre.x) / d.x : d.x < -1e-6f ? (r.xMin() - centre.x) / d.x : INFINITY;
        float ty = d.y > 1e-6f ? (r.yMax() - centre.y) / d.y : d.y < -1e-6f ? (r.yMin() - centre.y) / d.y : INFINITY;
        return centre + d * std::min(tx, ty);
    };
    // The fill's outline: where the sweep starts on the border, the corners it passes, where it
    // ends. At most six points, kept in place: a fill that changes every frame allocates nothing.
    std::array<std::pair<float, Vector2>, 6> ringPoints;
    size_t ringSize = 0;
    ringPoints[ringSize++] = {0.f, onBorder(a0)};
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    for (auto& c : corners) {
        Vector2 v = c - centre;
        // In a quarter fill one corner is the centre itself and has no direction.
        if (glm::dot(v, v) < 1e-8f) continue;
        float off = (std::atan2(v.y, v.x) - a0) * dir;
        // The remainder keeps its sign, so negative offsets get a full turn added and end up
        // measured along the sweep.
        off = std::fmod(off, 2 * pi);
        if (off < 0) off += 2 * pi;
        // Corners at either end are left out, as the border points already stand there. On a
        // square, a clockwise quarter fill from the lower left at 0.75 spans 67.5 degrees: the
        // corner at offset 0 is skipped, the one at 45 is taken and the one at 90 lies beyond.
        if (off > 1e-5f && off < span - 1e-5f) ringPoints[ringSize++] = {off, c};
    }
    // The corners in sweep order (at most four: an insertion sort, which keeps ties in place).
    for (size_t i = 2; i < ringSize; ++i)
        for (size_t j = i; j > 1 && ringPoints[j].first < ringPoints[j - 1].first; --j)
            std::swap(ringPoints[j], ringPoints[j - 1]);
    // Added after the sort, as its offset exceeds that of every corner kept.
    ringPoints[ringSize++] = {span, onBorder(a0 + dir * span)};
    const std::span<const std::pair<float, Vector2>> ring(ringPoints.data(), ringSize);
    Color32 col = VertexColor();
    // Maps a point by its place in the full rectangle, so the sprite stays still while the fill
    // moves over it.
    auto uvAt = [&](const Vector2& p) {
        return Vector2{uv.x + (uv.z - uv.x) * (p.x - r.x) / r.width, uv.y + (uv.w - uv.y) * (p.y - r.y) / r.height};
    };
    int s = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0}, col, uvAt(centre));
    for (auto& [off, p] : ring) vh.AddVert({p.x, p.y, 0}, col, uvAt(p));
    // Neighbouring outline points share a triangle with the centre: three points give two
    // triangles.
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        vh.AddTriangle(s, s + 1 + static_cast<int>(i), s + 2 + static_cast<int>(i));
}

}  // namespace vessa

VESSA_COMPONENT_BASE(vessa::Image, vessa::Graphic, "vessa.Image",
                     (m_Sprite, m_Type, m_FillMethod, m_FillOrigin, m_FillAmount, m_FillClockwise, m_FillCenter, m_PreserveAspect,
                      m_PixelsPerUnitMultiplier))
