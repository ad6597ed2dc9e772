#pragma once
// The race's touch input: turns the platform's touches into begin, move and release events,
// only for touches that did not begin over a UI element and only while the race state is not
// None. Two fingers at most are followed.
#include <cstdint>

#include "engine/core/Math.h"
#include "framework/utils/SingletonMono.h"
#include "game/racing/input/InputEvents.h"
#include "game/racing/input/TouchInfo.h"

class InputHandler : public SingletonMono<InputHandler> {
public:
    using TouchInfo = General_Framework::InputModule::TouchInfo;
    using TouchPhase = vessa::TouchPhase;

    int32_t inputUsedForFrame = 0;  // a new touch starts only while it is 0 or less
    int32_t touchCount = 0;         // touches the platform reports this frame
    vessa::Vector3 currentClickPosWorld{0, 0, 0};
    float timeLastInput = 0;  // scaled time of the latest frame with a touch
    General_Framework::InputModule::ObjectDragList dragList{2};
    General_Framework::InputModule::Events::InputTouchBeginEvent* inputTouchBeginEvent = nullptr;
    General_Framework::InputModule::Events::InputTouchMoveEvent* inputTouchMoveEvent = nullptr;
    General_Framework::InputModule::Events::InputTouchReleaseEvent* inputTouchReleaseEvent = nullptr;
    General_Framework::InputModule::Events::InputAxisMoveEvent* inputAxisMoveEvent = nullptr;
    vessa::Vector3 V3nan;
    bool isVailGameOperationInput = false;  // one flag for all fingers, set by each begin

    static InputHandler* Instance() { return SingletonMono<InputHandler>::Instance(); }

    void Awake() override;
    void Update() override;

    void CheckInputTouch();
    void HandleTouch(TouchPhase phase, const vessa::Vector2& position, int32_t fingerId, float time);
    void HandleBegan(TouchInfo& touchInfo);
    void HandleMoved(TouchInfo& touchInfo);
    void HandleRelease(TouchInfo& touchInfo);
    // Mouse emulation (finger id -2); the per-frame step does not call it.
    void CheckInputEditor();
    float GetTime() const;
    void CheckInputAxiEditor();
    void HandleAxisMove(float) {}
};
