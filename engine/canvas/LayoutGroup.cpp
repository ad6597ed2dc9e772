/*
 * Sizes and places interface rectangles in rows, columns and grids, and fits a rectangle to its
 * own content. Layout groups and fitters enter a shared list in Awake and leave it in OnDestroy; a
 * rebuild takes the live ones below a root, sorts them parents first and runs the width pass
 * before the height pass. Within a pass, groups first total up what their children ask for, from
 * the deepest group upwards, and then sizes and positions are handed down from the top.
 * LayoutUtility and SizesOf answer what one child asks for, from its layout element, its own group
 * and its graphics. Candidate children, row and column passes and the sorted controllers are kept
 * between updates and reused only while version counts and stamps show that nothing they depend on
 * has moved.
 */
#include "engine/canvas/LayoutGroup.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/ComponentKinds.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <deque>

namespace vessa {

namespace {
using canvas_detail::KindsOf;
// The layout asks these of every child of every group each update: the component kinds answer
// without a cast or a list.
LayoutElement* ElementOf(const Figment& f) {
    for (auto& c : f.components())
        if (KindsOf(c.get()) & canvas_detail::kLayoutElement) {
            auto* e = static_cast<LayoutElement*>(c.get());
            // The first layout element decides alone: when it is disabled the answer is null, even
            // if another follows it. GroupOf differs, as it passes over disabled groups until it
            // meets an enabled one.
            return e->enabled() ? e : nullptr;
        }
    return nullptr;
}
LayoutGroup* GroupOf(const Figment& f) {
    for (auto& c : f.components())
        if (KindsOf(c.get()) & canvas_detail::kLayoutGroup) {
            auto* g = static_cast<LayoutGroup*>(c.get());
            if (g->enabled()) return g;
        }
    return nullptr;
}
// The largest size the figment's own parts ask for: its group, or its graphics.
float NaturalSize(RectTransform& rect, int axis, int which) {
    // The argument which picks the size: 0 minimum, 1 preferred, 2 flexible. Starting at 0 turns a
    // negative answer, such as the -1 a grid gives as its flexible size, into 0.
    float v = 0;
    if (LayoutGroup* g = GroupOf(rect.figment()))
        v = std::max(v, which == 0 ? g->minSize(axis) : which == 1 ? g->preferredSize(axis) : g->flexibleSize(axis));
    // Graphics count towards the preferred size only, so a figment with just a graphic has a
    // natural minimum of 0 and may be squeezed below what it would like.
    if (which == 1)
        for (auto& c : rect.figment().components()) {
            if (!(KindsOf(c.get()) & canvas_detail::kGraphic)) continue;
            auto* gr = static_cast<Graphic*>(c.get());
            if (gr->enabled()) v = std::max(v, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
        }
    return v;
}
// The three sizes LayoutUtility gives, from one pass over the figment's components for its
// element and its group (the graphics are asked as GetPreferredSize asks them).
void SizesOf(RectTransform& rect, int axis, float& mn, float& pref, float& flex) {
    LayoutElement* e = nullptr;
    LayoutGroup* g = nullptr;
    // Set at the first layout element whether or not it is enabled, so that this loop picks the
    // same element as ElementOf. A change to the choice there must be made here too, or a row
    // would measure a child differently from a ContentSizeFitter.
    bool elementSeen = false;
    for (auto& c : rect.figment().components()) {
        const uint32_t k = KindsOf(c.get());
        if (!elementSeen && (k & canvas_detail::kLayoutElement)) {
            elementSeen = true;
            auto* le = static_cast<LayoutElement*>(c.get());
            e = le->enabled() ? le : nullptr;
        }
        if (!g && (k & canvas_detail::kLayoutGroup)) {
            auto* lg = static_cast<LayoutGroup*>(c.get());
            if (lg->enabled()) g = lg;
        }
    }
    // A negative value means that the element leaves that size open, so -1 stands in when there is
    // no element, and the group or the graphics answer instead.
    const float eMin = e ? (axis == 0 ? e->minWidth : e->minHeight) : -1.f;
    const float ePref = e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1.f;
    const float eFlex = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1.f;
    mn = e && eMin >= 0 ? eMin : (g ? std::max(0.f, g->minSize(axis)) : 0.f);
    if (e && ePref >= 0) {
        // The preferred size is never below the minimum: an element with minWidth 80 and
        // preferredWidth 50 yields 80 for both. An element that gives a preferred size also spares
        // the second walk, which asks the graphics for theirs.
        pref = std::max(mn, ePref);
    } else {
        float v = g ? std::max(0.f, g->preferredSize(axis)) : 0.f;
        for (auto& c : rect.figment().components()) {
            if (!(KindsOf(c.get()) & canvas_detail::kGraphic)) continue;
            auto* gr = static_cast<Graphic*>(c.get());
            if (gr->enabled()) v = std::max(v, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
        }
        pref = std::max(mn, v);
    }
    flex = e && eFlex >= 0 ? eFlex : (g ? std::max(0.f, g->flexibleSize(axis)) : 0.f);
}
}  // namespace

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) {
    if (LayoutElement* e = ElementOf(rect.figment())) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real answer and ends the search; only a negative value falls through to the
        // group.
        if (v >= 0) return v;
    }
    return NaturalSize(rect, axis, 0);
}

float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
    float mn = GetMinSize(rect, axis);
    if (LayoutElement* e = ElementOf(rect.figment())) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(mn, v);
    }
    return std::max(mn, NaturalSize(rect, axis, 1));
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
    if (LayoutElement* e = ElementOf(rect.figment())) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    return NaturalSize(rect, axis, 2);
}

// ---- LayoutGroup --------------------------------------------------------------------------

std::vector<RectTransform*>& LayoutGroup::RectChildren() const {
    // The candidates, with their elements, are gathered again only when the rect tree's version
    // has moved. Children that are not rect transforms or are inactive in the hierarchy are left
    // out at this step.
    const uint64_t tree = Transform::rectTreeVersion();
    if (!candidatesKept_ || candidatesTree_ != tree) {
        candidates_.clear();
        for (Transform* t : transform().children()) {
            if (!t->isRect() || !t->figment().activeInHierarchy()) continue;
            auto* rt = static_cast<RectTransform*>(t);
            candidates_.push_back({rt, ElementOf(rt->figment())});
        }
        candidatesTree_ = tree;
        candidatesKept_ = true;
    }
    // ignoreLayout is read afresh on each call because the tree version does not follow it. The
    // list returned is a member that the next call refills, so a caller may reorder it freely but
    // must not count on its contents after calling again.
    std::vector<RectTransform*>& out = rectChildren_;
    out.clear();
    for (const Candidate& c : candidates_)
        if (!(c.element && c.element->ignoreLayout)) out.push_back(c.rect);
    return out;
}

bool LayoutGroup::AnyChildElement() const {
    // Reads the candidates as the last RectChildren call left them, so it has to follow one. It
    // also counts elements that ignore the layout, since their flag may be switched back without
    // the tree version moving.
    for (const Candidate& c : candidates_)
        if (c.element) return true;
    return false;
}

void LayoutGroup::SetLayoutInputForAxis(float mn, float pref, float flex, int axis) {
    totalMin_[axis] = mn;
    totalPreferred_[axis] = pref;
    totalFlexible_[axis] = flex;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The alignment runs row by row through a three by three table. Value 5 gives 5 % 3 = 2, so
    // 1.0 across (right), and 5 / 3 = 1, so 0.5 down (middle).
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float required) const {
    // The argument required is the content without padding, which is added here; a caller holding
    // a total that includes padding must take it off first. With a width of 200, paddings of 10
    // left and 20 right, required 70 and centred alignment, the surplus is 200 - 100 = 100 and the
    // start 10 + 50 = 60. Content that is too large makes the surplus negative, so centred or
    // right-aligned content starts before the padding.
    float requiredSpace = required + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Positions are insets from the left or top edge, so a growing pos runs rightwards on axis 0
    // and downwards on axis 1.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- rows and columns ---------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& mn, float& pref, float& flex) const {
    // A child whose size is not controlled asks for exactly the size it has, so minimum and
    // preferred are equal and it has no stretch of its own.
    if (!controlSize) {
        mn = child.sizeDelta()[axis];
        pref = mn;
        flex = 0;
    } else {
        SizesOf(child, axis, mn, pref, flex);
    }
    // Forced expansion gives even an uncontrolled child a share of the spare room. Its slot then
    // grows while its size stays, and SetChildrenAlongAxis aligns it inside the slot.
    if (forceExpand) flex = std::max(flex, 1.f);
}

HorizontalOrVerticalLayoutGroup::Settings HorizontalOrVerticalLayoutGroup::CurrentSettings() const {
    return {padding,
            childAlignment,
            std::bit_cast<uint32_t>(spacing),
            {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight, childScaleWidth, childScaleHeight,
             reverseArrangement}};
}

inline bool HorizontalOrVerticalLayoutGroup::PassHolds(const KeptPass& k) const {
    // The cheap tests come first, and a pass that was not kept fails at once. The settings are
    // compared by value because they are plain fields that can change without moving the tree
    // version or the stamp.
    return k.kept && k.tree == Transform::rectTreeVersion() && k.rect == &transform() &&
           k.rect->subtreeStamp() == k.stamp && k.settings == CurrentSettings();
}

// Kept only for a pass that leaves the children's sizes to them and whose children have no
// layout element (whose flags no count follows).
void HorizontalOrVerticalLayoutGroup::KeepPass(KeptPass& k, int axis) const {
    const RectTransform& rt = rectTransform();
    // AnyChildElement relies on the pass having called RectChildren before this point, as both
    // callers do.
    k.kept = !(axis == 0 ? childControlWidth : childControlHeight) && !AnyChildElement();
    k.tree = Transform::rectTreeVersion();
    k.rect = &rt;
    k.stamp = rt.subtreeStamp();
    k.settings = CurrentSettings();
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    KeptPass& kept = keptCalc_[axis];
    // When the pass holds, the totals stored by the last SetLayoutInputForAxis stay in force, so
    // returning early still leaves valid sizes for the parent to read.
    if (PassHolds(kept)) return;
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when this axis runs across the line of children: the width of a column or the height of
    // a row. Across, the total is the largest child plus padding; along, it is the sum of the
    // children, the gaps and the padding.
    bool alongOther = isVertical ^ (axis == 1);
    auto& children = RectChildren();
    for (RectTransform* c : children) {
        float mn, pref, flex;
        GetChildSizes(*c, axis, control, expand, mn, pref, flex);
        float scale = useScale ? c->localScale()[axis] : 1.f;
        if (alongOther) {
            totalMin = std::max(mn * scale + pad, totalMin);
            totalPref = std::max(pref * scale + pad, totalPref);
            totalFlex = std::max(flex * scale, totalFlex);
        } else {
            totalMin += mn * scale + spacing;
            totalPref += pref * scale + spacing;
            totalFlex += flex * scale;
        }
    }
    if (!alongOther && !children.empty()) {
        // The loop added a gap after every child, the last one included, so one is taken off. Two
        // children of preferred width 100 with spacing 10 and padding 10 give 10 + 110 + 110 - 10
        // = 220. An empty group has added no gap and keeps just its padding.
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
    KeepPass(kept, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    KeptPass& kept = keptSet_[axis];
    if (PassHolds(kept)) return;
    // Records the pass on leaving the function, through the early return of the cross axis as
    // well. It has to run after the children are placed, so that the stamp kept is the one that
    // stands once this pass has made its own changes.
    struct Keep {
        const HorizontalOrVerticalLayoutGroup& g;
        KeptPass& k;
        int axis;
        ~Keep() { g.KeepPass(k, axis); }
    } keep{*this, kept, axis};
    Rect r = rectTransform().rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    auto& children = RectChildren();
    // Reverses the group's scratch list only; RectChildren fills it again in child order on the
    // next call, so the reversal does not add up from pass to pass.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    if (alongOther) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            float mn, pref, flex;
            GetChildSizes(*c, axis, control, expand, mn, pref, flex);
            float scale = useScale ? c->localScale()[axis] : 1.f;
            // A child with any stretch may fill the inner space, others stop at their preferred
            // size, and none goes below its minimum. With size 200, padding 20, minimum 50 and
            // preferred 100, the child gets 100 without stretch and 180 with it.
            float required = Mathf::Clamp(inner, mn, flex > 0 ? size : pref);
            float start = GetStartOffset(axis, required * scale);
            if (control) SetChildAlongAxis(*c, axis, start, required);
            else SetChildAlongAxis(*c, axis, start + (required - c->sizeDelta()[axis]) * alignment * scale);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    // The totals read from here on come from CalcAlongAxis for the same axis, which must have run
    // before. Spare room either moves the whole line by the alignment, when nothing stretches, or
    // is shared by stretch: 80 spare among stretches of 1 and 3 is 20 for each unit, so 20 and 60.
    // The padding is taken off because GetStartOffset adds it again.
    float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        if (flexibleSize(axis) == 0) pos = GetStartOffset(axis, preferredSize(axis) - pad);
        else flexMultiplier = surplus / flexibleSize(axis);
    }
    float lerp = 0;
    // Between minimum and preferred, all children grow by the same fraction. With totals of 120
    // and 220 and a size of 170 the fraction is 0.5, so a child with minimum 50 and preferred 100
    // gets 75. The test for equal totals avoids a division by zero.
    if (minSize(axis) != preferredSize(axis)) lerp = Mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
    for (RectTransform* c : children) {
        float mn, pref, flex;
        GetChildSizes(*c, axis, control, expand, mn, pref, flex);
        float scale = useScale ? c->localScale()[axis] : 1.f;
        float childSize = Mathf::LerpUnclamped(mn, pref, lerp) + flex * flexMultiplier;
        if (control) SetChildAlongAxis(*c, axis, pos, childSize);
        else SetChildAlongAxis(*c, axis, pos + (childSize - c->sizeDelta()[axis]) * alignment);
        // The next child starts after the scaled slot, not after the child's own size, so an
        // uncontrolled child that is smaller than its slot still leaves the full slot behind it.
        pos += childSize * scale + spacing;
    }
}

// ---- grid ---------------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        // Without a constraint the grid can wrap, so its minimum is one column and its preferred
        // shape is close to a square: 10 children give ceil(3.16) = 4 columns. With a fixed count
        // of 3 rows the same children need (10 + 3 - 1) / 3 = 4 columns, rounded up.
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount) minCols = prefCols = std::max(1, constraintCount);
        else if (constraint == Constraint::FixedRowCount) minCols = prefCols = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
        else prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        float pad = static_cast<float>(padding.horizontal());
        // Each column brings a gap and the last gap is taken off: 4 cells of 100 with spacing 10
        // take 110 * 4 - 10 = 430 plus padding. The flexible size of -1 counts as none where it is
        // read.
        SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minCols) - spacing.x,
                              pad + (cellSize.x + spacing.x) * static_cast<float>(prefCols) - spacing.x, -1, 0);
    } else {
        int rows = 1;
        if (constraint == Constraint::FixedColumnCount) rows = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
        else if (constraint == Constraint::FixedRowCount) rows = std::max(1, constraintCount);
        else {
            // Needs the final width, which is why the whole width pass runs before any height is
            // calculated. One spacing is added because the last column has no gap after it, and
            // 0.001 keeps an exact fit from being rounded down: width 320 without padding, cells
            // of 100 and spacing 10 give 330.001 / 110, so 3 columns, and 7 children need 3 rows.
            float width = rectTransform().rect().width;
            int cols = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                                 (cellSize.x + spacing.x))));
            rows = (n + cols - 1) / cols;
        }
        float size = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
        SetLayoutInputForAxis(size, size, -1, 1);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    if (axis == 0) {
        // Both axes are placed in the vertical pass, once the widths are known.
        for (RectTransform* c : RectChildren()) {
            c->SetAnchorMin({0, 1});
            c->SetAnchorMax({0, 1});
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    auto& children = RectChildren();
    int n = static_cast<int>(children.size());
    // An empty grid must stop here, as the clamps below use the number of children as their upper
    // bound and std::clamp needs it to be no less than the lower bound of 1.
    if (n == 0) return;
    Rect r = rectTransform().rect();
    int cx = 1, cy = 1;
    int cc = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cx = cc;
        if (n > cx) cy = n / cx + (n % cx > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cy = cc;
        if (n > cy) cx = n / cy + (n % cy > 0 ? 1 : 0);
    } else {
        cx = cellSize.x + spacing.x <= 0 ? INT_MAX
                                          : std::max(1, static_cast<int>(std::floor((r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                                                    (cellSize.x + spacing.x))));
        cy = cellSize.y + spacing.y <= 0 ? INT_MAX
                                          : std::max(1, static_cast<int>(std::floor((r.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                                                                    (cellSize.y + spacing.y))));
    }
    // The corner splits into two bits: the remainder tells left from right and the quotient top
    // from bottom.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, ax, ay;
    if (startAxis == Axis::Horizontal) {
        perMain = cx;
        ax = std::clamp(cx, 1, n);
        ay = std::clamp(cy, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cy;
        ay = std::clamp(cy, 1, n);
        ax = std::clamp(cx, 1, (n + perMain - 1) / perMain);
    }
    // Measured from the columns and rows that are occupied, not those that would fit, so the
    // alignment acts on the block of cells actually shown. Two cells of 100 with spacing 10
    // require 210, even where a third would fit.
    Vector2 required{static_cast<float>(ax) * cellSize.x + static_cast<float>(ax - 1) * spacing.x,
                     static_cast<float>(ay) * cellSize.y + static_cast<float>(ay - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // A start at the right or bottom mirrors the index within the occupied cells. With three
        // columns filled row by row, child 3 is at column 0 and row 1, and starting from the right
        // it moves to column 3 - 1 - 0 = 2.
        if (cornerX == 1) px = ax - 1 - px;
        if (cornerY == 1) py = ay - 1 - py;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

// ---- fitter and rebuild -------------------------------------------------------------------

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Ensure(figment());
    // For a figment with its own group this reads the totals that group calculated earlier in the
    // same axis pass. The new size must be set before the group places its children, which is why
    // SortEntries puts the fitter first.
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

namespace {
// Live layout groups and fitters; the rebuild visits only these.
std::vector<Behaviour*>& Controllers() {
    static std::vector<Behaviour*> c;
    return c;
}
// Counts the controllers registered and unregistered, so that a kept finding notices both.
uint64_t& ControllersVersion() {
    static uint64_t v = 0;
    return v;
}
void Register(Behaviour* b) {
    // Disabled controllers stay in the list, because only Awake and OnDestroy change it; each walk
    // over it therefore tests isActiveAndEnabled for itself.
    Controllers().push_back(b);
    ++ControllersVersion();
}
void Unregister(Behaviour* b) {
    std::erase(Controllers(), b);
    ++ControllersVersion();
}

struct Entry {
    int depth;
    bool fitter;
    size_t order;
    Behaviour* controller;
};

// A list kept per nesting depth (a controller may ask for a rebuild while being laid out), so
// that a frame's rebuilds allocate nothing; a deque keeps the outer lists where they are as it
// grows.
template <class T> class NestedList {
public:
    NestedList() {
        // The depth is a count shared by all live lists of one element type, so they must end in
        // the reverse order of their creation, as locals do. Clearing keeps the capacity for the
        // next use. Copying is forbidden because the copy's destructor would lower the count a
        // second time.
        if (lists().size() <= depth()) lists().emplace_back();
        list_ = &lists()[depth()++];
        list_->clear();
    }
    ~NestedList() { --depth(); }
    NestedList(const NestedList&) = delete;
    NestedList& operator=(const NestedList&) = delete;
    std::vector<T>& operator*() { return *list_; }

private:
    static std::deque<std::vector<T>>& lists() {
        static std::deque<std::vector<T>> l;
        return l;
    }
    static size_t& depth() {
        static size_t d = 0;
        return d;
    }
    std::vector<T>* list_;
};

// Parents before children; on one figment the fitter sizes it before its group places the
// children. Unique keys (the list order breaks ties), so std::sort gives the stable order without
// the scratch memory std::stable_sort takes.
void SortEntries(std::vector<Entry>& entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.fitter != b.fitter) return a.fitter;
        return a.order < b.order;
    });
}

// Both passes over the controllers of one subtree, in the order SortEntries gives.
void RunSortedPasses(const std::vector<Entry>& entries) {
    for (int axis = 0; axis < 2; ++axis) {
        // Walking the sorted list backwards calculates children before the parents that add them
        // up. The forward walk then places parents first, so a nested group already has its own
        // size when it divides it among its children.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (!it->fitter) static_cast<LayoutGroup*>(it->controller)->CalculateLayoutInput(axis);
        for (auto& e : entries) {
            if (e.fitter) static_cast<ContentSizeFitter*>(e.controller)->SetLayout(axis);
            else static_cast<LayoutGroup*>(e.controller)->SetLayout(axis);
        }
    }
}

// Both passes over the controllers of one subtree, listed in the order of Controllers().
void RunPasses(std::vector<Entry>& entries) {
    if (entries.empty()) return;
    SortEntries(entries);
    RunSortedPasses(entries);
}

// What RebuildRoots last found for its roots: each root's controllers in pass order. It holds
// while the roots, the controllers' list and the rect tree's count stay, as long as every
// controller sits on a rect transform and every live one is joined to its root (or to the top of
// its tree, when no root is above it) by rect transforms only: then each new parent on the way,
// each activation and each enabling counts in the rect tree.
struct KeptFinding {
    bool kept = false;
    uint64_t tree = 0, controllers = 0;
    std::vector<const Transform*> roots;
    std::vector<std::vector<Entry>> perRoot;
    bool running = false;  // a rebuild asked for while the kept lists are being run goes without them
};
KeptFinding& Kept() {
    static KeptFinding k;
    return k;
}
// Exists for its initialiser, which registers the hook. The kept lists hold plain pointers to
// transforms and controllers, so they are dropped as a whole on a reset.
const int resetKeptHook = Engine::AddHook(Hook::Reset, [] { Kept() = KeptFinding{}; });

bool KeptFindingHolds(const KeptFinding& k, const std::vector<Canvas*>& roots) {
    if (!k.kept || k.tree != Transform::rectTreeVersion() || k.controllers != ControllersVersion() || k.roots.size() != roots.size())
        return false;
    for (size_t i = 0; i < roots.size(); ++i)
        if (k.roots[i] != &roots[i]->rectTransform()) return false;
    return true;
}
}  // namespace

void LayoutGroup::Awake() { Register(this); }
void LayoutGroup::OnDestroy() { Unregister(this); }
void ContentSizeFitter::Awake() { Register(this); }
void ContentSizeFitter::OnDestroy() { Unregister(this); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    NestedList<Entry> list;
    std::vector<Entry>& entries = *list;
    for (Behaviour* b : Controllers()) {
        if (!b->isActiveAndEnabled() || !b->transform().IsChildOf(root)) continue;
        int depth = 0;
        // Counts the steps up to the root, so a controller on the root itself has depth 0.
        // FindControllers counts the same way.
        for (Transform* t = &b->transform(); t && t != &root; t = t->parent()) ++depth;
        entries.push_back({depth, (KindsOf(b) & canvas_detail::kSizeFitter) != 0, entries.size(), b});
    }
    RunPasses(entries);
}

namespace {
// Each root's live controllers in pass order, for RebuildRoots; returns whether the finding may be
// kept (see KeptFinding).
bool FindControllers(const std::vector<Canvas*>& roots, std::vector<const Transform*>& rootTransforms,
                     std::vector<std::vector<Entry>>& perRoot) {
    rootTransforms.clear();
    for (Canvas* c : roots) rootTransforms.push_back(&c->rectTransform());
    // The outer list only grows, so the inner lists keep their memory. Lists beyond the current
    // number of roots may hold old entries, so loops must stop at roots.size().
    if (perRoot.size() < roots.size()) perRoot.resize(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) perRoot[i].clear();
    bool keep = true;
    for (Behaviour* b : Controllers()) {
        // Tested before inactive controllers are skipped: one that sits on a plain transform could
        // be enabled later without the rect tree's version moving, and a kept finding would miss
        // it.
        keep = keep && b->transform().isRect();
        if (!b->isActiveAndEnabled()) continue;
        int depth = 0;
        bool found = false;
        for (const Transform* t = &b->transform(); t && !found; t = t->parent(), ++depth) {
            keep = keep && t->isRect();
            // The nearest root above takes the controller (every canvas of that figment, when
            // it holds more than one).
            for (size_t i = 0; i < rootTransforms.size(); ++i) {
                if (rootTransforms[i] != t) continue;
                found = true;
                perRoot[i].push_back({depth, (KindsOf(b) & canvas_detail::kSizeFitter) != 0, perRoot[i].size(), b});
            }
        }
    }
    for (size_t i = 0; i < roots.size(); ++i) SortEntries(perRoot[i]);
    return keep;
}
}  // namespace

void LayoutRebuilder::RebuildRoots(const std::vector<Canvas*>& roots, void (*place)(Canvas&)) {
    KeptFinding& k = Kept();
    if (k.running) {
        // Asked for from inside a pass: lists of its own.
        std::vector<const Transform*> rootTransforms;
        // The outer run is still walking the kept lists, and refilling them here would invalidate
        // its iterators. Locals leave both the lists and their version marks untouched.
        std::vector<std::vector<Entry>> perRoot;
        FindControllers(roots, rootTransforms, perRoot);
        for (size_t i = 0; i < roots.size(); ++i) {
            place(*roots[i]);
            if (!perRoot[i].empty()) RunSortedPasses(perRoot[i]);
        }
        return;
    }
    if (!KeptFindingHolds(k, roots)) {
        k.kept = FindControllers(roots, k.roots, k.perRoot);
        k.tree = Transform::rectTreeVersion();
        k.controllers = ControllersVersion();
    }
    // A guard object clears the flag however the function is left; if it stayed set, every later
    // rebuild would take the path with its own lists and search afresh.
    struct Running {
        KeptFinding& k;
        explicit Running(KeptFinding& kept) : k(kept) { k.running = true; }
        ~Running() { k.running = false; }
    } running(k);
    for (size_t i = 0; i < roots.size(); ++i) {
        // Each canvas is placed just before its own passes, since the groups under it divide up
        // the size the root has at that moment.
        place(*roots[i]);
        if (!k.perRoot[i].empty()) RunSortedPasses(k.perRoot[i]);
    }
}

}  // namespace vessa

VESSA_COMPONENT(vessa::LayoutElement, "vessa.LayoutElement",
                (ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight))
VESSA_COMPONENT(vessa::HorizontalLayoutGroup, "vessa.HorizontalLayoutGroup",
                (childAlignment, spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
                 childScaleWidth, childScaleHeight, reverseArrangement))
VESSA_COMPONENT(vessa::VerticalLayoutGroup, "vessa.VerticalLayoutGroup",
                (childAlignment, spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
                 childScaleWidth, childScaleHeight, reverseArrangement))
VESSA_COMPONENT(vessa::GridLayoutGroup, "vessa.GridLayoutGroup",
                (childAlignment, startCorner, startAxis, cellSize, spacing, constraint, constraintCount))
VESSA_COMPONENT(vessa::ContentSizeFitter, "vessa.ContentSizeFitter", (horizontalFit, verticalFit))
