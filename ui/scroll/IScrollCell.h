#pragma once
// The scroll-cell contract of the recycling scroll views, and the per-item records.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace BrindleUI {

class UIScrollView;

// An item of a scroll view: any registered or polymorphic record.
using ScrollItem = std::shared_ptr<vessa::reflect::Dynamic>;
using ScrollItemList = std::vector<ScrollItem>;

class IScrollCell {
public:
    virtual ~IScrollCell() = default;
    // Fills the cell with item `data`, whose item index is `index`.
    virtual void UpdateContent(int index, vessa::reflect::Dynamic* data) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The transform the view parents, places and moves.
    virtual vessa::Transform& Root() = 0;
    // Once, when the cell is created for a pool.
    virtual void OnCellInitialize() = 0;
    // After the view has placed the cell at `localPosition` for `scrollPosition`.
    virtual void OnUpdatePosition(float scrollPosition, const vessa::Vector3& localPosition, UIScrollView& scrollView) = 0;
};

// Optional interface of an item: its own cell size and the pool whose cells show it.
class IScrollCellData {
public:
    virtual ~IScrollCellData() = default;
    virtual vessa::Vector2 CellSize() const = 0;
    virtual void SetCellSize(const vessa::Vector2& size) = 0;
    virtual std::string CellName() const = 0;
    virtual void SetCellName(const std::string& name) = 0;
};

enum class CellAlignment : int32_t { Head = 0, Middle = 1, Tail = 2 };

struct ScrollCellInfo {
    vessa::Vector2 CellSize{0, 0};
    std::string CellName;
};

struct ScrollCellPositionInfo {
    vessa::Vector2 ContentPositionRange{0, 0};  // start and end along the scroll axis
    vessa::Vector3 LocalPosition{0, 0, 0};
};

}  // namespace BrindleUI
