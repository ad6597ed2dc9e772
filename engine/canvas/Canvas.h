#pragma once
// The root of a UI tree: how it is placed on screen, its draw order among canvases, and the
// per-update list of its graphics in draw order.
#include <optional>
#include <vector>

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/ComponentKinds.h"
#include "engine/canvas/RectTransform.h"

namespace vessa {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    // Made and destroyed, they change what the canvas walk finds.
    Canvas() { Transform::NoteRectTreeChange(); }
    ~Canvas() override { Transform::NoteRectTreeChange(); }
    RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode m) {
        if (m_RenderMode == m) return;
        m_RenderMode = m;
        Transform::NoteRectTreeChange();
    }
    Camera* worldCamera() const { return m_Camera.get(); }
    void SetWorldCamera(Camera* camera) {
        if (m_Camera.get() == camera) return;
        m_Camera = camera;
        Transform::NoteRectTreeChange();
    }
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d) { m_PlaneDistance = d; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) {
        if (m_SortingOrder == order) return;
        m_SortingOrder = order;
        Transform::NoteRectTreeChange();
    }
    // A nested canvas with its own sorting order draws apart from its parent canvas.
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on) {
        if (m_OverrideSorting == on) return;
        m_OverrideSorting = on;
        Transform::NoteRectTreeChange();
    }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1.f; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }

    bool isRootCanvas() const { return RootAbove() == nullptr; }
    Canvas* rootCanvas() {
        Canvas* root = RootAbove();
        return root ? root : this;
    }
    // The canvas whose draw order this canvas's graphics follow: the root, or the nearest
    // nested canvas (itself included) that overrides sorting.
    Canvas* sortingCanvas();
    // Null for screen-space overlay canvases (and camera canvases without a camera).
    const Camera* eventCamera() const { return const_cast<Canvas*>(this)->rootCanvas()->cameraAsRoot(); }
    // The event camera this canvas gives the canvases below it when it is their root.
    const Camera* cameraAsRoot() const {
        if (m_RenderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
        Camera* cam = m_Camera.get();
        if (cam && !cam->isActiveAndEnabled()) return nullptr;
        return cam;
    }
    RectTransform& rectTransform() { return RectTransform::Ensure(figment()); }

    // Place in the draw order among canvases after the last update (0 drawn first); -1 when not drawn.
    int renderOrder() const { return orderStamp_ == updateStamp_ ? renderOrder_ : -1; }
    // The canvas's graphics drawn in the last update, back to front (sorting canvases only).
    const std::vector<Ref<Graphic>>& orderedGraphics() const { return ordered_; }
    // Names the update whose walk made that list; a later walk that lists this canvas again
    // gives a new one.
    int64_t orderStamp() const { return orderStamp_; }
    // Whether that walk passed a plain transform between this canvas and its graphics (whose
    // moves no rect transform's stamp follows).
    bool plainTransformsBelow() const { return plainBelow_; }
    // Canvases that sort on their own, back to front, as of the last update.
    static const std::vector<Canvas*>& DrawOrder();

    // Places the root canvases on screen, runs the layout groups and size fitters, and collects
    // every canvas's graphics in draw order with their alpha and clip rectangles.
    static void ForceUpdateCanvases();
    // Forgets the updates so far (the engine's reset).
    static void ResetUpdateStamp() { updateStamp_ = 0; }
    // Only the first half of that: the root canvases placed, their layout groups and size fitters
    // run (what scroll views and fitted panels read each frame).
    static void UpdateLayouts();
    // Screen pixel bounds of world-space corners as seen through this canvas's event camera.
    Rect ScreenBounds(const std::array<Vector3, 4>& worldCorners) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static void LayOutRoots(std::vector<Canvas*>& roots);
    template <class> friend struct reflect::Fields;
    friend struct CanvasUpdater;
    friend class Graphic;
    void PlaceOnScreen();
    void Place(RectTransform& rt, const CanvasScaler* scaler, Camera* camera);
    // What the last placement read (beside the pose of the rect transform's parents, which its
    // pose version follows) and what it left on the rect transform: while both hold, a
    // placement would write the values already there.
    struct Placement {
        int width = 0, height = 0;
        float dpi = 0;
        bool scaled = false;  // an enabled scaler set the scale factor
        CanvasScaler::ScaleMode scaleMode{};
        CanvasScaler::ScreenMatchMode matchMode{};
        float scalerFactor = 0, matchWidthOrHeight = 0, defaultSpriteDPI = 0;
        Vector2 referenceResolution{0, 0};
        RenderMode renderMode{};
        const Camera* camera = nullptr;
        uint64_t cameraPose = 0;
        float fieldOfView = 0, planeDistance = 0;
        // left by it
        float scaleFactor = 0;
        uint64_t pose = 0;  // the rect transform's pose version after it; 0 before the first
        Vector2 sizeDelta{0, 0}, anchorMin{0, 0}, anchorMax{0, 0}, pivot{0, 0};
        bool Holds(const Canvas& c, const RectTransform& rt, const CanvasScaler* scaler, const Camera* camera) const;
        void Record(const Canvas& c, const RectTransform& rt, const CanvasScaler* scaler, const Camera* camera);
    };
    Placement placed_;
    // The topmost enabled canvas above this one (the last of its figment), null when none.
    Canvas* RootAbove() const {
        if (rootAbove_.kept && rootAbove_.tree == Transform::rectTreeVersion()) return rootAbove_.root;
        return FindRootAbove();
    }
    Canvas* FindRootAbove() const;
    struct KeptRoot {
        uint64_t tree = 0;
        bool kept = false;
        Canvas* root = nullptr;
    };
    mutable KeptRoot rootAbove_;
    // The figment's first scaler (scalers made and destroyed count in the rect tree).
    canvas_detail::KeptComponent<CanvasScaler> scaler_;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_Camera;
    float m_PlaneDistance = 100.f;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ReferencePixelsPerUnit = 100.f;
    float scaleFactor_ = 1.f;
    std::vector<Ref<Graphic>> ordered_;
    int renderOrder_ = -1;
    int64_t orderStamp_ = -1;
    bool plainBelow_ = false;
    int64_t authoredIndex_ = 0;
    static inline int64_t updateStamp_ = 0;  // names the last update whose walk listed the graphics
};

}  // namespace vessa
