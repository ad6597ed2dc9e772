/*
 * Turns the engine's touches, or the mouse, into begin, move and release events for the race. Each
 * frame Update hands the touches to HandleTouch, which finds or creates a record in dragList by
 * finger id, updates it and calls the matching Handle method. That method raises the event and
 * then moves the current values into the last ones. One flag, decided at each begin, tells whether
 * moves and releases reach the game.
 */
#include "game/racing/input/InputHandler.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/racing/LevelManager.h"

using General_Framework::InputModule::ObjectDragList;

namespace {
std::string Text(const vessa::Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
// Compares the squared distance, so positions closer than about 0.00001 count as equal. A NaN
// coordinate makes the test false.
bool SamePosition(const vessa::Vector3& a, const vessa::Vector3& b) {
    vessa::Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void InputHandler::Awake() {
    SingletonMono<InputHandler>::Awake();
    // The base call may leave this instance marked for destruction; the rest of the setup is then
    // skipped.
    if (IsDestroying()) return;
    // HandleTouch passes V3nan where the mouse path passes currentClickPosWorld. NaN is unequal
    // even to itself, so test for it with isnan, not ==.
    float nan = std::numeric_limits<float>::quiet_NaN();
    V3nan = {nan, nan, nan};
    // Any of these may be null; the Handle methods check before calling.
    inputTouchBeginEvent = GetComponent<General_Framework::InputModule::Events::InputTouchBeginEvent>();
    inputTouchMoveEvent = GetComponent<General_Framework::InputModule::Events::InputTouchMoveEvent>();
    inputTouchReleaseEvent = GetComponent<General_Framework::InputModule::Events::InputTouchReleaseEvent>();
    inputAxisMoveEvent = GetComponent<General_Framework::InputModule::Events::InputAxisMoveEvent>();
    dragList = ObjectDragList(2);
}

void InputHandler::Update() {
    // Input counts only once a race scene holds a level manager that has left state None.
    LevelManager* level = LevelManager::Instance();
    // A finger put down before this point gets no record, so its later moves are ignored until it
    // is lifted and put down again.
    if (!level || level->CurrentLevelState() == LevelManager::LevelState::None) return;
    CheckInputTouch();
}

float InputHandler::GetTime() const { return vessa::Time::unscaledTime(); }

void InputHandler::CheckInputTouch() {
    touchCount = vessa::Input::touchCount();
    // With no finger down, records still in use are closed through their click handler, without a
    // release event, and their slots are freed.
    if (touchCount == 0) {
        dragList.numTouches = 0;
        for (TouchInfo& t : dragList.dragList) {
            if (t.touchId == ObjectDragList::badFingerId) continue;
            t.CallClickHandler(TouchPhase::Ended);
            t.touchId = ObjectDragList::badFingerId;
        }
        return;
    }
    timeLastInput = vessa::Time::time();
    for (int i = 0; i < touchCount; ++i) {
        vessa::Touch touch = vessa::Input::GetTouch(i);
        // Records are matched by finger id, not by index i, which can shift when another finger
        // lifts.
        HandleTouch(touch.phase, touch.position, touch.fingerId, GetTime());
    }
}

// For example, a finger begins at (100, 200), which becomes lastPos. At (130, 200) the listeners
// see a movement of 30, then lastPos becomes (130, 200). If it stays there next frame, the phase
// turns Stationary and lastStartPos becomes (130, 200).
void InputHandler::HandleTouch(TouchPhase phase, const vessa::Vector2& position, int32_t fingerId, float time) {
    vessa::Vector3 pos{position.x, position.y, 0.f};
    switch (phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            TouchInfo* t = dragList.FindWithId(fingerId);
            if (!t) return;
            vessa::Debug::Log([&] { return "持续移动的值1" + Text(t->currentPos); });
            vessa::Debug::Log([&] { return "持续移动最后的值1" + Text(t->lastPos); });
            t->currentPhase = phase;
            t->currentPos = pos;
            t->timeCurrent = time;
            // A touch reported as Moved that has not changed place is treated as resting, and
            // lastStartPos follows it to the resting point.
            if (SamePosition(t->currentPos, t->lastPos)) {
                t->currentPhase = TouchPhase::Stationary;
                t->lastStartPos = t->lastPos;
            }
            vessa::Debug::Log([&] { return "持续移动最后的值2" + Text(t->lastPos); });
            HandleMoved(*t);
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            // The release goes out first because it needs the record that RemoveTouch then gives
            // up.
            if (TouchInfo* t = dragList.FindWithId(fingerId)) {
                t->currentPhase = phase;
                t->currentPos = pos;
                t->timeCurrent = time;
                HandleRelease(*t);
            }
            dragList.RemoveTouch(fingerId);
            return;
        }
        case TouchPhase::Began: {
            // Blocks new touches only; fingers already down go on moving and releasing.
            if (inputUsedForFrame > 0) return;
            TouchInfo* t = dragList.SetNewTouch(nullptr, fingerId, pos, V3nan, time);
            if (!t) return;
            t->currentPhase = TouchPhase::Began;
            HandleBegan(*t);
            vessa::Debug::Log([&] { return "开始移动的值" + Text(t->currentPos); });
            return;
        }
    }
}

void InputHandler::HandleBegan(TouchInfo& touchInfo) {
    // Looks at every current touch, not just the new one, so one finger on the UI shuts out this
    // begin and, through the shared flag, the moves of the others.
    for (const vessa::Touch& touch : vessa::Input::touches()) {
        if (vessa::Input::IsPointerOverUI(touch.fingerId)) {
            vessa::Debug::Log("Touched on UI element!");
            isVailGameOperationInput = false;
            return;
        }
    }
    isVailGameOperationInput = true;
    if (inputTouchBeginEvent) inputTouchBeginEvent->CallInputTouchBeginEvent(touchInfo);
    // Gives the first move a starting point to measure from.
    touchInfo.lastPos = touchInfo.currentPos;
}

void InputHandler::HandleMoved(TouchInfo& touchInfo) {
    if (!isVailGameOperationInput) return;
    // Must come before the lines below, or listeners would see no movement.
    if (inputTouchMoveEvent) inputTouchMoveEvent->CallInputTouchMoveEvent(touchInfo);
    touchInfo.lastPos = touchInfo.currentPos;
    touchInfo.lastWorldPos = touchInfo.currentWorldPos;
    touchInfo.timeLast = touchInfo.timeCurrent;
}

void InputHandler::HandleRelease(TouchInfo& touchInfo) {
    // The flag is not reset here; the next begin decides it anew.
    if (!isVailGameOperationInput) return;
    if (inputTouchReleaseEvent) inputTouchReleaseEvent->CallInputTouchReleaseEvent(touchInfo);
    touchInfo.lastPos = touchInfo.currentPos;
    touchInfo.lastWorldPos = touchInfo.currentWorldPos;
    touchInfo.timeLast = touchInfo.timeCurrent;
}

// Treats the left button as one finger with the id fingerIdMouse.
void InputHandler::CheckInputEditor() {
    constexpr int mouse = ObjectDragList::fingerIdMouse;
    if (vessa::Input::GetMouseButtonDown(0)) {
        vessa::Debug::Log("鼠标点击");
        ++touchCount;
        if (inputUsedForFrame <= 0) {
            if (TouchInfo* t = dragList.SetNewTouch(nullptr, mouse, vessa::Input::mousePosition(), currentClickPosWorld,
                                                    GetTime())) {
                t->currentPhase = TouchPhase::Began;
                HandleBegan(*t);
            }
        }
        timeLastInput = vessa::Time::time();
    } else if (vessa::Input::GetMouseButton(0)) {
        ++touchCount;
        if (TouchInfo* t = dragList.FindWithId(mouse)) {
            t->currentPhase = TouchPhase::Moved;
            t->currentPos = vessa::Input::mousePosition();
            t->timeCurrent = GetTime();
            if (SamePosition(t->currentPos, t->lastPos)) {
                t->currentPhase = TouchPhase::Stationary;
                t->lastStartPos = t->lastPos;
            }
            HandleMoved(*t);
        }
    }
    // A separate test, so a press and release within one frame give both a begin and a release.
    if (vessa::Input::GetMouseButtonUp(0) || vessa::Input::GetButtonUp("Vertical")) {
        ++touchCount;
        if (TouchInfo* t = dragList.FindWithId(mouse)) {
            t->currentPhase = TouchPhase::Ended;
            t->currentPos = vessa::Input::mousePosition();
            t->timeCurrent = GetTime();
            HandleRelease(*t);
        }
        timeLastInput = vessa::Time::time();
        dragList.RemoveTouch(mouse);
    }
}

void InputHandler::CheckInputAxiEditor() { (void)vessa::Input::GetAxis("Horizontal"); }

// Only inputUsedForFrame is listed; Awake sets up dragList and the event pointers.
VESSA_COMPONENT(InputHandler, "InputHandler", (inputUsedForFrame))
