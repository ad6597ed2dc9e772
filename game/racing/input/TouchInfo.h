#pragma once
// One finger's record (start, current and last positions in screen pixels, and the times) and
// the fixed pool of records the touch input hands out.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace General_Framework::InputModule {

using vessa::TouchPhase;

class TouchInfo;
using DClickHandler = std::function<void(TouchInfo& touchInfo, TouchPhase phase)>;

class TouchInfo {
public:
    vessa::Transform* target = nullptr;  // always none
    int32_t touchId = -1;                // -1 marks a free record
    float timeBegan = 0, timeCurrent = 0, timeLast = 0;
    // Screen pixels, origin bottom-left, z 0: where the touch began, is now, was at the latest
    // published event, and was when it last came to rest.
    vessa::Vector3 startPos{0, 0, 0}, currentPos{0, 0, 0}, lastPos{0, 0, 0}, lastStartPos{0, 0, 0};
    vessa::Vector3 startWorldPos{0, 0, 0}, currentWorldPos{0, 0, 0}, lastWorldPos{0, 0, 0};
    TouchPhase currentPhase = TouchPhase::Began;
    DClickHandler clickHandler;

    TouchInfo() = default;
    TouchInfo(vessa::Transform* target, int32_t touchId, float timeBegin, const vessa::Vector3& lastPos);
    virtual ~TouchInfo() = default;

    float MovePixelsTotoal() const;
    float MovePixelsTotoalOriginX() const { return currentPos.x - startPos.x; }
    float MovePixelsTotoalLastX() const { return currentPos.x - lastStartPos.x; }
    // Pixels moved since the previous published event of this finger.
    vessa::Vector2 MovePixelsLast() const { return {currentPos.x - lastPos.x, currentPos.y - lastPos.y}; }
    virtual void Reset();
    bool CallClickHandler(TouchPhase pahse);
};

class ObjectDragList {
public:
    static constexpr int32_t badFingerId = -1;
    static constexpr int32_t fingerIdMouse = -2;

    int32_t numTouches = 0;
    int32_t maxTouchCount = 0;
    std::vector<TouchInfo> dragList;

    explicit ObjectDragList(int32_t maxTouchCount);

    // Takes the first free record; nullptr (and nothing changed) when none is free.
    TouchInfo* SetNewTouch(vessa::Transform* target, int32_t fingerId, const vessa::Vector3& startPos,
                           const vessa::Vector3& worldPos, float time);
    TouchInfo* FindWithId(int32_t fingerId);
    bool RemoveTouch(int32_t fingerId);
};

}  // namespace General_Framework::InputModule
