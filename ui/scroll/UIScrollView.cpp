/*
 * Connects a list of items, the cell pools and the Scroller, leaving the layout itself to derived
 * views. Initialize must run first: it builds the pools and hooks the Scroller's callbacks.
 * UpdateData then takes the items, rebuilds the layout and draws. After that, position changes
 * arrive through CallUpdateView.
 */
#include "ui/scroll/UIScrollView.h"

#include "engine/core/Debug.h"

namespace BrindleUI {

std::string UIScrollView::Describe() const { return name() + " (" + Brindle::FullTypeName(typeid(*this)) + ")"; }

BrindleUI::Scroller& UIScrollView::Scroller() const {
    if (!_scroller) throw UIException(name() + " (vessa.Figment) 缺少Scroller 组件");
    return *_scroller;
}

void UIScrollView::ScrollToPosition(float scrollPosition, float duration, EaseType easing, std::function<void()> onComplete) {
    Scroller().ScrollTo(scrollPosition, duration, easing, std::move(onComplete));
}

// Keeps a Scroller that is already assigned and looks one up only when there is none.
void UIScrollView::FixScroller() {
    if (!_scroller) _scroller = GetComponent<BrindleUI::Scroller>();
}

ScrollCellPoolBinding UIScrollView::CreatePoolBinding(const vessa::Template& source, const std::string* cellName,
                                                      int preloadCount) {
    // A template carries a ScrollCell when one of its root's components is registered as one.
    bool hasCell = false;
    if (source.tree.is_object() && source.tree.contains("components"))
        for (auto& c : source.tree["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string()) {
                std::string type = c["type"].get<std::string>();
                if (vessa::reflect::Registry::Get().DerivesFrom(type, "BrindleUI.ScrollCell")) hasCell = true;
            }
    std::string label = UIPackage::TemplateName(source) + " (vessa.Template)";
    if (!hasCell) throw UIException(label + " 缺少 ScrollCell 组件！");
    // The creation function keeps this pointer, so the template must outlive the binding and the
    // pool made from it.
    const vessa::Template* t = &source;
    return ScrollCellPoolBinding(cellName ? *cellName : UIPackage::TemplateName(source),
                                 [t]() -> IScrollCell* {
                                     vessa::Figment* copy = vessa::Instantiate(*t);
                                     return copy->GetComponent<ScrollCell>();
                                 },
                                 preloadCount);
}

void UIScrollView::Initialize() {
    std::vector<ScrollCellPoolBinding> bindings;
    for (auto& ref : CellPrefabs) {
        const vessa::Template* t = ref.get();
        // An entry without a loaded template stops initialization before any pool is made.
        if (!t) throw UIException(ref.address() + " 缺少 ScrollCell 组件！");
        bindings.push_back(CreatePoolBinding(*t, nullptr, -1));
    }
    Initialize(bindings);
}

void UIScrollView::Initialize(CreateCellFunc createCellFunc, const std::string& cellName, int preloadCount) {
    Initialize(ScrollCellPoolBinding(cellName, std::move(createCellFunc), preloadCount));
}

void UIScrollView::Initialize(const ScrollCellPoolBinding& binding) { Initialize(std::vector<ScrollCellPoolBinding>{binding}); }

void UIScrollView::Initialize(const std::vector<ScrollCellPoolBinding>& bindings) {
    // A second call is logged and changes nothing; the first pools and callbacks stay.
    if (IsInitialized) {
        vessa::Debug::LogError(Describe() + " 不支持重复初始化");
        return;
    }
    IsInitialized = true;
    PoolGroup = std::make_unique<ScrollCellPoolGroup>();
    // The first binding serves items that name no cell of their own, see RebuildCellSizes.
    DefaultCellName = bindings.empty() ? std::string() : bindings.front().CellName;
    vessa::Transform* container = _cellContainer ? _cellContainer.get() : &transform();
    for (auto& b : bindings) PoolGroup->AddPool(b.CellName, std::make_unique<ScrollCellPool>(b.CreateFunc, container, b.PreloadCount));
    BrindleUI::Scroller& s = Scroller();
    // The callbacks hold a reference that can come up empty rather than a bare pointer, so a call
    // arriving after the view is gone does nothing, and a snap query then answers with index -1.
    vessa::Ref<UIScrollView> self(this);
    s.OnValueChanged([self](float p) {
        if (UIScrollView* v = self.get()) v->CallUpdateView(p, false);
    });
    s.SetCalculateSnapPositionFunc([self](float p) {
        UIScrollView* v = self.get();
        return v ? v->CalculateSnapPosition(p) : SnapResult(0, -1, -1);
    });
    s.SetSnapFunc(
        [self](float p) {
            if (UIScrollView* v = self.get()) v->InvokeOnSnapStart(p);
        },
        [self](float p) {
            if (UIScrollView* v = self.get()) v->InvokeOnSnapEnd(p);
        });
}

void UIScrollView::UpdateData(std::shared_ptr<ScrollItemList> data) {
    if (!IsInitialized) throw UIException(Describe() + "未执行初始化 Initialize");
    // The cell pass gives content only to cells entering the range. Without recycling them all,
    // cells still in range would go on showing the old items.
    PoolGroup->RecycleAll();
    ItemsSource = std::move(data);
    Rebuild();
    CallUpdateView(Scroller().Position(), true);
}

// Lays out the current items again without recycling, so cells that stay in range are moved but
// not given new content. Does nothing before Initialize or with an empty list.
void UIScrollView::Refresh() {
    if (!IsInitialized || DataCount() == 0) return;
    Rebuild();
    CallUpdateView(Scroller().Position(), true);
}

void UIScrollView::Rebuild() {
    vessa::RectTransform* viewport = Scroller().ViewPort();
    if (viewport) {
        auto corners = viewport->GetWorldCorners();
        vessa::Vector3 containerPos = _cellContainer ? _cellContainer->position() : transform().position();
        // Offset from the container's origin to a corner of the viewport, in the viewport's space.
        // CalculateCellLocalPosition adds it to each cell.
        _cellLocalPositionOffset = viewport->InverseTransformVector(corners[1] - containerPos);
    }
    // The order matters: positions are built from the cell sizes, the content length from sizes or
    // positions, and the scroll range from that length. The Scroller comes last because it takes
    // the finished range.
    CellInfos = RebuildCellSizes();
    PositionInfos = RebuildCellPositionInfo();
    _contentLength = RebuildContentLength();
    ScrollRange = RebuildScrollRange(_contentLength);
    Scroller().Rebuild(ScrollRange, DataCount());
}

std::vector<ScrollCellInfo> UIScrollView::RebuildCellSizes() {
    std::vector<ScrollCellInfo> infos;
    int n = DataCount();
    infos.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The cast gives null both for a null item and for one that carries no size or cell name;
        // either way the view's own CellSize and default cell are used.
        auto* data = dynamic_cast<IScrollCellData*>(GetItemData(i));
        if (data) infos.push_back({data->CellSize(), data->CellName()});
        else infos.push_back({CellSize, DefaultCellName});
    }
    return infos;
}

void UIScrollView::CallUpdateView(float scrollPosition, bool force) {
    // Listeners run after the cells are placed, so they see the view as it stands at this
    // position.
    UpdateView(scrollPosition, force);
    OnViewPositionChanged.Invoke(scrollPosition);
}

void UIScrollView::OnDestroy() {
    // The pools are released before the group goes. With the items and positions cleared too, a
    // late UpdateView in either list view returns before it reaches the pools.
    if (PoolGroup) PoolGroup->Release();
    PoolGroup.reset();
    CellInfos.clear();
    PositionInfos.clear();
    ItemsSource.reset();
    OnCellUpdate.Clear();
    OnSnapStart.Clear();
    OnSnapEnd.Clear();
    OnViewPositionChanged.Clear();
}

}  // namespace BrindleUI

// CreatePoolBinding looks this name up to decide whether a template carries a cell, so the two
// strings must match.
VESSA_TYPE(BrindleUI::ScrollCell, "BrindleUI.ScrollCell")
