/*
 * Keeps a fixed pool of finger records: one is claimed by writing a finger id into it and freed
 * again by putting -1 back. Nothing here resizes the pool after construction, so a returned
 * pointer keeps pointing at the same record, though another finger may own it after a release.
 */
#include "game/racing/input/TouchInfo.h"

namespace General_Framework::InputModule {

TouchInfo::TouchInfo(vessa::Transform* target_, int32_t touchId_, float timeBegin, const vessa::Vector3& pos)
    : target(target_), touchId(touchId_), timeBegan(timeBegin), timeCurrent(timeBegin), timeLast(timeBegin),
      startPos(pos), currentPos(pos), lastPos(pos), lastStartPos(pos) {}

// Straight distance from start to now, not the length of the path: 30 pixels right and 40 up give
// 50, and a finger back at its start gives 0.
float TouchInfo::MovePixelsTotoal() const {
    vessa::Vector2 d{startPos.x - currentPos.x, startPos.y - currentPos.y};
    return glm::length(d);
}

void TouchInfo::Reset() {
    target = nullptr;
    touchId = -1;
    currentPhase = TouchPhase::Canceled;
}

bool TouchInfo::CallClickHandler(TouchPhase pahse) {
    if (!clickHandler) return false;
    clickHandler(*this, pahse);
    return true;
}

ObjectDragList::ObjectDragList(int32_t capacity) : maxTouchCount(capacity) {
    // A negative capacity gives an empty pool, from which each request gets nullptr.
    dragList.resize(static_cast<size_t>(std::max(0, capacity)));
}

TouchInfo* ObjectDragList::SetNewTouch(vessa::Transform* target, int32_t fingerId, const vessa::Vector3& start,
                                       const vessa::Vector3& worldPos, float time) {
    for (TouchInfo& t : dragList) {
        if (t.touchId != badFingerId) continue;
        t.target = target;
        t.touchId = fingerId;
        t.timeBegan = t.timeCurrent = t.timeLast = time;
        t.startPos = t.currentPos = t.lastPos = start;
        t.startWorldPos = t.currentWorldPos = t.lastWorldPos = worldPos;
        ++numTouches;
        return &t;
    }
    return nullptr;
}

TouchInfo* ObjectDragList::FindWithId(int32_t fingerId) {
    for (TouchInfo& t : dragList)
        if (t.touchId == fingerId) return &t;
    return nullptr;
}

bool ObjectDragList::RemoveTouch(int32_t fingerId) {
    bool found = false;
    for (TouchInfo& t : dragList) {
        if (t.touchId != fingerId) continue;
        t.Reset();
        --numTouches;
        found = true;
    }
    return found;
}

}  // namespace General_Framework::InputModule
