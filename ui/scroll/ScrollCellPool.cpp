/*
 * Lends out scroll cells and takes them back, so that scrolling reuses cells instead of creating
 * them. GetPoolObject pops an idle record or builds a new cell, the caller sets the index it
 * shows, and RecycleInvalid later returns those whose index has left the wanted range. The group
 * forwards such passes to its pools, and GetPool finds one by name.
 */
#include "ui/scroll/ScrollCellPool.h"

#include "framework/common/Errors.h"
#include "ui/binding/AbstractBinding.h"

namespace BrindleUI {

void ScrollCellPoolObject::BeforeRecycle() {
    CellIndex = -1;
    if (Cell) Cell->SetVisible(false);
    IsBusy = false;
}

ScrollCellPool::ScrollCellPool(CreateCellFunc createFunc, vessa::Transform* cellContainer, int preload)
    : PoolID(++_poolCounter), CreateFunc(std::move(createFunc)), Container(cellContainer) {
    if (preload > 0) Preload(preload);
}

void ScrollCellPool::Preload(int count) {
    int n = count - static_cast<int>(_poolObjects.size());
    if (n <= 0) return;
    std::vector<ScrollCellPoolObject*> taken;
    // All the objects are taken before the first goes back; recycling inside this loop would hand
    // the same object out again, and a new pool would end up with one cell instead of n.
    for (int i = 0; i < n; ++i) taken.push_back(&GetPoolObject());
    for (auto* o : taken) Recycle(*o);
}

ScrollCellPoolObject& ScrollCellPool::GetPoolObject() {
    ScrollCellPoolObject* obj;
    if (!_idles.empty()) {
        obj = _idles.back();
        _idles.pop_back();
    } else {
        IScrollCell* cell = CreateFunc ? CreateFunc() : nullptr;
        if (!cell) throw UIException("ScrollCellPool " + std::to_string(PoolID) + ": the create function made no cell");
        auto owned = std::make_unique<ScrollCellPoolObject>();
        owned->Cell = cell;
        owned->PoolID = PoolID;
        obj = owned.get();
        _poolObjects.push_back(std::move(owned));
        // A new cell is parented and its local transform reset before OnCellInitialize runs, and
        // it stays hidden until someone shows it.
        vessa::Transform& root = cell->Root();
        root.SetParent(Container, false);
        root.SetLocalPosition({0, 0, 0});
        root.SetLocalScale({1, 1, 1});
        root.SetLocalEulerAngles({0, 0, 0});
        cell->OnCellInitialize();
        cell->SetVisible(false);
    }
    // This only marks the object busy. The index is left to the caller, as in GetCell, and must be
    // set because RecycleInvalid judges by it.
    obj->BeforeGet();
    return *obj;
}

IScrollCell* ScrollCellPool::GetCell(int index) {
    ScrollCellPoolObject& o = GetPoolObject();
    o.CellIndex = index;
    return o.Cell;
}

// Expects a busy object of this pool: a second call would put it on the idle stack twice and lend
// one cell to two indices.
void ScrollCellPool::Recycle(ScrollCellPoolObject& poolObject) {
    poolObject.IsBusy = false;
    poolObject.BeforeRecycle();
    _idles.push_back(&poolObject);
}

// Both ends are inclusive. For 3 to 7, a cell showing 2 is recycled, while one showing 5 stays and
// is noted in validIndex. An end below the start recycles every busy cell.
void ScrollCellPool::RecycleInvalid(int startIndex, int endIndex, IndexSet* validIndex) {
    for (auto& o : _poolObjects) {
        if (!o->IsBusy) continue;
        if (o->CellIndex < startIndex || o->CellIndex > endIndex) Recycle(*o);
        else if (validIndex) validIndex->insert(o->CellIndex);
    }
}

void ScrollCellPool::RecycleAll() {
    for (auto& o : _poolObjects)
        if (o->IsBusy) Recycle(*o);
}

// Drops the records but does not delete the cells they point to. With the create function gone, a
// later GetPoolObject throws.
void ScrollCellPool::Release() {
    CreateFunc = nullptr;
    for (auto& o : _poolObjects) o->Release();
    _idles.clear();
    _poolObjects.clear();
}

// The name is checked before anything is stored, so a duplicate throws and leaves the existing
// pool in place.
void ScrollCellPoolGroup::AddPool(const std::string& name, std::unique_ptr<ScrollCellPool> pool) {
    for (auto& [n, p] : _pools)
        if (n == name) throw Brindle::DuplicateKeyException(name);
    _pools.emplace_back(name, std::move(pool));
}

ScrollCellPool& ScrollCellPoolGroup::GetPool(const std::string& poolName) {
    for (auto& [n, p] : _pools)
        if (n == poolName) return *p;
    throw UIException("未绑定池：" + poolName);
}

// The set is added to, not cleared, so it gathers the kept indices of all the pools.
void ScrollCellPoolGroup::RecycleInvalid(int startIndex, int endIndex, IndexSet* validIndex) {
    for (auto& [n, p] : _pools) p->RecycleInvalid(startIndex, endIndex, validIndex);
}

void ScrollCellPoolGroup::RecycleAll() {
    for (auto& [n, p] : _pools) p->RecycleAll();
}

void ScrollCellPoolGroup::Release() {
    for (auto& [n, p] : _pools) p->Release();
    _pools.clear();
}

}  // namespace BrindleUI
