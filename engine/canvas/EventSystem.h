#pragma once
// The UI event system: each update it raycasts every pointer of PointerInput into the canvases
// and sends enter/exit, down/up/click, drag and scroll to the nearest handler of each kind.
#include <map>
#include <vector>

#include "engine/canvas/EventData.h"
#include "engine/canvas/PointerInput.h"

namespace vessa {

class EventSystem : public Behaviour {
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    // Takes the input module's touches (and the mouse as a touch) as pointers each update.
    bool readInput = true;

    // The event system that was enabled last; null when there is none.
    static EventSystem* current();

    Figment* currentSelectedGameObject() const { return selected_.get(); }
    Figment* firstSelectedGameObject() const { return firstSelected_.get(); }
    void SetFirstSelectedGameObject(Figment* f) { firstSelected_ = f; }
    void SetSelectedGameObject(Figment* f);
    void SetSelectedGameObject(Figment* f, BaseEventData& data);
    bool alreadySelecting() const { return selecting_; }

    // Every hit at the event's position, front to back (top canvas first, then later-drawn graphics).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // True when the pointer (a finger id, or -1 for the mouse) is over a UI raycast target now.
    // Also answers Input::IsPointerOverUI while an event system is enabled.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Raycasts a screen point into every canvas; works with or without an event system.
    static bool IsPointerOverUI(const Vector2& screenPosition);
    // The event data of a pointer seen at the last update; null when unknown.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Reads PointerInput and sends the events. Update calls it once per frame.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool seen = false;
    };
    RaycastResult FirstHit(const PointerEventData& d) const;
    void ProcessPointer(Pointer& p, const PointerState& s);
    void ProcessPress(PointerEventData& d, Figment* over);
    void ProcessRelease(PointerEventData& d, Figment* over);
    void ProcessDrag(PointerEventData& d);
    void HandlePointerExitAndEnter(PointerEventData& d, Figment* newEnter);
    void DeselectIfSelectionChanged(Figment* over, BaseEventData& d);

    std::map<int, Pointer> pointers_;
    // Working lists of a frame's pass, kept so that it allocates nothing.
    std::vector<PointerState> states_;
    mutable std::vector<RaycastResult> hits_;
    Ref<Figment> selected_;
    Ref<Figment> firstSelected_;
    bool selecting_ = false;
};

}  // namespace vessa
