#pragma once
// Base of everything a canvas draws: colour, raycast target, the mesh it builds and the mesh
// effects on its figment that rewrite that mesh.
#include <memory>
#include <optional>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/VertexHelper.h"

namespace vessa {

// Implemented by components that can refuse a raycast on their subtree (masks).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) = 0;
};

// Rewrites the vertices of the graphic on its figment after the graphic has built them.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Behaviour {
public:
    // Made and destroyed, they change what the canvas walk finds.
    Graphic() { Transform::NoteRectTreeChange(); }
    ~Graphic() override { Transform::NoteRectTreeChange(); }
    Color color() const { return m_Color; }
    void SetColor(const Color& c);
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) {
        if (on == m_RaycastTarget) return;
        m_RaycastTarget = on;
        ++hitSettingsVersion_;
    }
    // Left, bottom, right, top: shrinks (positive) or grows the hit rectangle.
    Vector4 raycastPadding() const { return m_RaycastPadding; }
    void SetRaycastPadding(const Vector4& p) {
        if (p == m_RaycastPadding) return;
        m_RaycastPadding = p;
        ++hitSettingsVersion_;
    }
    // Counts the changes of any graphic's raycast target flag and padding (and the graphics
    // woken, whose records set them past the setters).
    static uint64_t hitSettingsVersion() { return hitSettingsVersion_; }

    // Kept while the rect tree stays (a new transform for the figment counts in it).
    RectTransform& rectTransform() const {
        if (rect_ && rectTree_ == Transform::rectTreeVersion()) return *rect_;
        return FindRectTransform();
    }
    // The canvas that drew this graphic in the last update, else the nearest one above it.
    Canvas* canvas() const;
    // Draw order within its canvas after the last update; -1 when it was not drawn.
    int depth() const {
        const Canvas* c = canvas_.get();
        if (!c || c->orderedGraphics().empty()) return -1;
        return stamp_ == c->orderStamp() ? depth_ : -1;
    }
    // Product of the canvas-group alphas above it, as of the last update.
    float inheritedAlpha() const { return inheritedAlpha_; }
    // Screen-space clip rectangle of the masks above it, as of the last update.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    // The tint the event system's transitions fade (applied on top of `color`).
    Color tintColor() const { return tint_; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    virtual void SetVerticesDirty() { verticesDirty_ = true; }
    virtual void SetMaterialDirty() {}
    void SetLayoutDirty() {}
    virtual void SetAllDirty() { verticesDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }

    // Builds the graphic's own mesh in local space.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // The mesh as drawn: OnPopulateMesh, then every enabled mesh effect on the figment in
    // component order. Cached until the vertices are marked dirty or the rectangle changes.
    const VertexHelper& GetModifiedMesh();
    // True when a hit at this point counts: masks and canvas groups above it agree.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera);

    // Size the layout groups ask for when the graphic does not say.
    virtual float preferredWidth() { return 0; }
    virtual float preferredHeight() { return 0; }

    void Awake() override;
    void OnEnable() override { SetAllDirty(); }
    // Steps a running fade; between fades the update pass steps over the graphic.
    void Update() override;

protected:
    template <class> friend struct reflect::Fields;
    // The rectangle corrected to whole pixels is not needed headless: the plain rect.
    Rect GetPixelAdjustedRect() const { return rectTransform().rect(); }
    Color32 VertexColor() const { return Color32::From(m_Color); }

    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
    Vector4 m_RaycastPadding{0, 0, 0, 0};

private:
    friend struct CanvasUpdater;
    friend class GraphicRaycaster;
    // Where the raycaster's last ray met this graphic's plane, kept for the same ray and pose
    // (a finger held still over a still canvas asks the same every frame).
    struct PlaneHit {
        uint64_t pose = 0;  // the rect transform's pose version; 0 before the first ray
        Ray ray;
        bool onPlane = false;
        Vector2 local{0, 0};
        Vector3 world{0, 0, 0};
        float facing = 0;  // the ray's direction along the graphic's forward
    };
    PlaneHit planeHit_;
    static inline uint64_t hitSettingsVersion_ = 0;
    // Raycast's verdict of the masks and groups above, kept while neither the rect tree nor the
    // groups' flags change, as long as the walk met no mask (whose verdict depends on the point)
    // and passed rect transforms only (whose new parents the rect tree counts).
    CanvasGroup::KeptVerdict raycastVerdict_;
    RectTransform& FindRectTransform() const;
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectTree_ = 0;
    VertexHelper mesh_;
    Rect meshRect_{};
    bool verticesDirty_ = true;
    Ref<Canvas> canvas_;
    int depth_ = -1;
    int64_t stamp_ = -1;
    float inheritedAlpha_ = 1.f;
    std::optional<Rect> clipRect_;
    // cross fade of the tint
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fadeUnscaled_ = true, fading_ = false;
};

// Draws nothing and still takes pointer hits on its rectangle (an invisible hit area).
class EmptyGraphic : public Graphic {
public:
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

// Base of components that change the mesh of the graphic on their figment.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
public:
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate();
};

}  // namespace vessa

VESSA_FIELDS(vessa::Graphic, (m_Color, m_RaycastTarget, m_RaycastPadding))
