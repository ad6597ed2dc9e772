#pragma once
// Automatic layout: groups place their children in a row, a column or a grid; a layout element
// overrides a child's sizes; a content size fitter sizes a rectangle to what its content asks.
// Each canvas update runs the horizontal pass (sizes bottom-up, then placement top-down) and
// then the vertical pass, so heights can follow widths (wrapped text).
#include <vector>

#include "engine/canvas/Inkline.h"
#include "engine/canvas/RectTransform.h"

namespace vessa {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutElement : public Behaviour {
public:
    // Made and destroyed, they change which children the groups lay out.
    LayoutElement() { Transform::NoteRectTreeChange(); }
    ~LayoutElement() override { Transform::NoteRectTreeChange(); }
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform& rectTransform() const { return RectTransform::Ensure(figment()); }
    // Sizes the group asks for along an axis (0 horizontal, 1 vertical), from its last calculation.
    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

protected:
    // The children the group places, in sibling order; refilled on each call.
    std::vector<RectTransform*>& RectChildren() const;
    void SetLayoutInputForAxis(float mn, float pref, float flex, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // Whether a live child has a layout element (as of the last RectChildren).
    bool AnyChildElement() const;

private:
    Vector2 totalMin_{0, 0}, totalPreferred_{0, 0}, totalFlexible_{0, 0};
    mutable std::vector<RectTransform*> rectChildren_;
    // The live rect children and their layout elements, kept while the rect tree's count stays
    // (children come, go, move, show, hide and get or lose elements only through changes it
    // counts); whether an element ignores the layout is read each time.
    struct Candidate {
        RectTransform* rect;
        LayoutElement* element;
    };
    mutable std::vector<Candidate> candidates_;
    mutable uint64_t candidatesTree_ = 0;
    mutable bool candidatesKept_ = false;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = true, childControlHeight = true;
    bool childScaleWidth = false, childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& mn, float& pref, float& flex) const;
    // The group's settings a pass reads, bit for bit.
    struct Settings {
        RectOffset padding;
        TextAnchor childAlignment{};
        uint32_t spacing = 0;
        bool flags[7] = {};
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const;
    // A pass along one axis (calculation or placement) that leaves the children's sizes alone
    // reads nothing but the settings, the group's rectangle and the children's sizes, scales and
    // list: all but the settings move the rect tree's count or the group's subtree stamp. While
    // neither moved since the pass last ran and the settings stayed, running it again would
    // leave every value as it is.
    struct KeptPass {
        bool kept = false;
        uint64_t tree = 0, stamp = 0;
        const RectTransform* rect = nullptr;  // the group's rect transform
        Settings settings;
    };
    KeptPass keptCalc_[2], keptSet_[2];
    bool PassHolds(const KeptPass& k) const;
    void KeepPass(KeptPass& k, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout(int axis);
    void Awake() override;
    void OnDestroy() override;
};

class LayoutUtility {
public:
    static float GetMinSize(RectTransform& rect, int axis);
    static float GetPreferredSize(RectTransform& rect, int axis);
    static float GetFlexibleSize(RectTransform& rect, int axis);
};

class Canvas;

class LayoutRebuilder {
public:
    // Runs both layout passes over the subtree of `root`.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // For each root canvas in turn: `place`, then ForceRebuildLayoutImmediate of its rect
    // transform. The roots' subtrees are apart and neither placing nor laying out activates,
    // enables or moves anything, so the controllers under every root are found in one pass
    // ahead of the first.
    static void RebuildRoots(const std::vector<Canvas*>& roots, void (*place)(Canvas&));
};

}  // namespace vessa
