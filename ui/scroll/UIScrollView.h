#pragma once
// Base of the recycling scroll views: per-item sizes and positions from a layout, a scroll range
// for the Scroller on the same object, and on every position change cells only for the items in
// the visible range, taken from and returned to their pools.
#include <memory>
#include <string>
#include "ui/scroll/IndexSet.h"
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/canvas/RectTransform.h"
#include "framework/common/Delegate.h"
#include "framework/common/Errors.h"
#include "ui/core/UIManger.h"
#include "ui/scroll/ScrollCell.h"
#include "ui/scroll/ScrollCellPool.h"
#include "ui/scroll/Scroller.h"

namespace BrindleUI {

class UIScrollView : public vessa::Behaviour {
public:
    vessa::Ref<vessa::RectTransform> _cellContainer;
    vessa::Ref<BrindleUI::Scroller> _scroller;
    float SnapAlignment = 0.5f;  // 0 = the viewport's start edge, 1 = its end edge
    float SnapAnchor = 0.5f;     // 0 = the cell's start, 1 = its end
    std::vector<vessa::AssetRef<vessa::Template>> CellPrefabs;
    vessa::Vector2 CellSize{100, 100};
    vessa::Vector3 _cellLocalPositionOffset{0, 0, 0};
    float _contentLength = 0;
    vessa::Vector2 ScrollRange{0, 0};
    std::shared_ptr<ScrollItemList> ItemsSource;
    std::vector<ScrollCellPositionInfo> PositionInfos;
    std::vector<ScrollCellInfo> CellInfos;
    bool IsInitialized = false;
    std::unique_ptr<ScrollCellPoolGroup> PoolGroup;
    std::string DefaultCellName;
    Brindle::Event<> OnCellUpdate;
    Brindle::Event<float> OnSnapStart;
    Brindle::Event<float> OnSnapEnd;
    Brindle::Event<float> OnViewPositionChanged;

    virtual void Reset() { FixScroller(); }
    virtual void Initialize();
    virtual void Initialize(CreateCellFunc createCellFunc, const std::string& cellName = "default", int preloadCount = -1);
    template <class T> void Initialize() { Initialize(CreatePoolBinding<T>()); }
    virtual void Initialize(const ScrollCellPoolBinding& binding);
    virtual void Initialize(const std::vector<ScrollCellPoolBinding>& bindings);
    virtual void UpdateData(std::shared_ptr<ScrollItemList> data);
    virtual void UpdateView(float scrollPosition, bool force) = 0;
    virtual std::vector<ScrollCellInfo> RebuildCellSizes();
    virtual std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() = 0;
    virtual float RebuildContentLength() = 0;
    virtual vessa::Vector2 RebuildScrollRange(float contentLength) = 0;
    virtual int CalculateStartIndex(float scrollPosition) = 0;
    virtual SnapResult CalculateSnapPosition(float scrollPosition) = 0;
    void OnDestroy() override;

    ScrollCellPoolBinding CreatePoolBinding(const vessa::Template& source, const std::string* cellName = nullptr,
                                            int preloadCount = -1);
    template <class T> ScrollCellPoolBinding CreatePoolBinding(const std::string* cellName = nullptr, int preloadCount = -1) {
        vessa::Ref<UIScrollView> self(this);
        return ScrollCellPoolBinding(cellName ? *cellName : Brindle::ShortTypeName<T>(),
                                     [self]() -> IScrollCell* {
                                         UIScrollView* v = self.get();
                                         if (!v) return nullptr;
                                         vessa::Transform* parent = v->_cellContainer ? v->_cellContainer.get() : &v->transform();
                                         return &UIManger::CreateComponent<T>(*parent);
                                     },
                                     preloadCount);
    }

    void Refresh();
    void Rebuild();
    void CallUpdateView(float scrollPosition, bool force);
    vessa::Vector3 CalculateCellLocalPosition(const vessa::Vector3& localPosition) const {
        return localPosition + _cellLocalPositionOffset;
    }
    const ScrollCellInfo& GetCellInfo(int index) const { return CellInfos.at(static_cast<size_t>(index)); }
    vessa::reflect::Dynamic* GetItemData(int index) const { return ItemsSource->at(static_cast<size_t>(index)).get(); }
    template <class T> T* GetItemDataAs(int index) const {
        vessa::reflect::Dynamic* d = GetItemData(index);
        if (!d) return nullptr;
        T* t = dynamic_cast<T*>(d);
        if (!t) throw Brindle::InvalidCastException();
        return t;
    }
    int DataCount() const { return ItemsSource ? static_cast<int>(ItemsSource->size()) : 0; }
    float ScrollPosition() const { return Scroller().Position(); }
    vessa::RectTransform* ViewPort() const { return Scroller().ViewPort(); }
    bool ScrollerIsExists() const { return static_cast<bool>(_scroller); }
    BrindleUI::Scroller& Scroller() const;
    // An eased scroll to `scrollPosition`, as every view's ScrollTo ends in.
    void ScrollToPosition(float scrollPosition, float duration, EaseType easing = EaseType::OutCubic,
                          std::function<void()> onComplete = {});
    vessa::RectTransform* CellContainer() const { return _cellContainer.get(); }
    void FixScroller();
    void InvokeOnCellUpdate() { OnCellUpdate.Invoke(); }
    void InvokeOnSnapStart(float position) { OnSnapStart.Invoke(position); }
    void InvokeOnSnapEnd(float position) { OnSnapEnd.Invoke(position); }

    // The view as messages name it: its object's name and its type.
    std::string Describe() const;

protected:
    // The cell pass over indices first..last: cells outside go back to their pools, cells entering
    // get their content; every busy cell is then placed. dataIndexOf(i) maps an index to its item,
    // positionOf(scrollPosition, i) gives the cell's local position.
    template <class DataIndexOf, class PositionOf>
    void RunCellPass(float scrollPosition, int first, int last, IndexSet& rendered, DataIndexOf dataIndexOf,
                     PositionOf positionOf) {
        rendered.clear();
        PoolGroup->RecycleInvalid(first, last, &rendered);
        bool updated = false;
        for (int i = first; i <= last; ++i) {
            if (rendered.count(i)) continue;
            int d = dataIndexOf(i);
            ScrollCellPool& pool = PoolGroup->GetPool(CellInfos.at(static_cast<size_t>(d)).CellName);
            ScrollCellPoolObject& obj = pool.GetPoolObject();
            obj.CellIndex = i;
            obj.Cell->SetVisible(true);
            obj.Cell->UpdateContent(d, GetItemData(d));
            updated = true;
        }
        for (auto& [name, pool] : PoolGroup->Pools())
            for (auto& obj : pool->PoolObjects()) {
                if (!obj->IsBusy || !obj->Cell) continue;
                vessa::Vector3 local = positionOf(scrollPosition, obj->CellIndex);
                obj->Cell->Root().SetLocalPosition(local);
                obj->Cell->OnUpdatePosition(scrollPosition, local, *this);
            }
        if (updated) InvokeOnCellUpdate();
    }
    bool IsHorizontalScroller() const { return Scroller().GetScrollDirection() == ScrollDirection::Horizontal; }
    float ViewportSize() const { return Scroller().ViewportSize(); }
};

}  // namespace BrindleUI

// The fields every scroll view shares; the views register theirs after these.
VESSA_FIELDS(BrindleUI::UIScrollView, (_cellContainer, _scroller, SnapAlignment, SnapAnchor, CellPrefabs, CellSize))
