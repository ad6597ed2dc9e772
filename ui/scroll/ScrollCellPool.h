/*
 * Declares a pool that lends cells and tracks each in a record, and a group that keeps such pools
 * by name. A record is either busy and showing an index, or idle on its pool's stack.
 */
#pragma once
// Pools of reusable scroll cells, one per cell name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include "ui/scroll/IndexSet.h"
#include <vector>

#include "ui/scroll/IScrollCell.h"

namespace BrindleUI {

// Bookkeeping for one cell; the cell is only pointed to, and Release forgets it without deleting
// it.
class ScrollCellPoolObject {
public:
    int32_t CellIndex = 0;  // the index shown; -1 once recycled
    IScrollCell* Cell = nullptr;
    int32_t PoolID = 0;
    bool IsBusy = false;

    void BeforeGet() { IsBusy = true; }
    void BeforeRecycle();
    void Release() { Cell = nullptr; }
};

using CreateCellFunc = std::function<IScrollCell*()>;

class ScrollCellPool {
public:
    // A preload of zero or less creates nothing up front.
    ScrollCellPool(CreateCellFunc createFunc, vessa::Transform* cellContainer, int preload = -1);

    int32_t PoolID = 0;
    CreateCellFunc CreateFunc;
    vessa::Transform* Container = nullptr;

    // The count is compared with the records the pool already has, busy ones included, and not
    // with the idle ones alone.
    void Preload(int count);
    ScrollCellPoolObject& GetPoolObject();
    // Returns the bare cell; its record stays in PoolObjects.
    IScrollCell* GetCell(int index);
    void Recycle(ScrollCellPoolObject& poolObject);
    void RecycleInvalid(int startIndex, int endIndex, IndexSet* validIndex);
    void RecycleAll();
    void Release();
    const std::vector<std::unique_ptr<ScrollCellPoolObject>>& PoolObjects() const { return _poolObjects; }
    size_t IdleCount() const { return _idles.size(); }

private:
    static inline int32_t _poolCounter = 0;
    std::vector<ScrollCellPoolObject*> _idles;  // a stack: last recycled on top
    // Owns the records. Each is allocated separately, so the pointers in _idles stay valid when
    // this vector grows.
    std::vector<std::unique_ptr<ScrollCellPoolObject>> _poolObjects;
};

struct ScrollCellPoolBinding {
    std::string CellName;
    CreateCellFunc CreateFunc;
    int32_t PreloadCount = -1;
    ScrollCellPoolBinding(std::string cellName, CreateCellFunc createFunc, int32_t preloadCount = -1)
        : CellName(std::move(cellName)), CreateFunc(std::move(createFunc)), PreloadCount(preloadCount) {}
};

class ScrollCellPoolGroup {
public:
    void AddPool(const std::string& name, std::unique_ptr<ScrollCellPool> pool);
    ScrollCellPool& GetPool(const std::string& poolName);
    void RecycleInvalid(int startIndex, int endIndex, IndexSet* validIndex);
    void RecycleAll();
    void Release();
    // In insertion order.
    const std::vector<std::pair<std::string, std::unique_ptr<ScrollCellPool>>>& Pools() const { return _pools; }

private:
    // A plain list searched by name; the pools sit behind pointers, so a reference from GetPool
    // survives later AddPool calls.
    std::vector<std::pair<std::string, std::unique_ptr<ScrollCellPool>>> _pools;
};

}  // namespace BrindleUI
