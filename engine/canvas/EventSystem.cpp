/*
 * Turns raw pointer states into UI events. Once per update the current system copies touches into
 * PointerInput, brings the canvases up to date, raycasts each pointer, and compares the hit and
 * button state with what it remembered from the last pass. The differences become exit and enter,
 * press, release, drag and scroll calls, in that order of checks. What must last between frames is
 * kept per pointer id in pointers_, and entries whose pointer has gone are released and erased at
 * the end of the pass. Selection is separate state, guarded against nested changes.
 */
#include "engine/canvas/EventSystem.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace vessa {

namespace {
// Enabled systems in the order they were enabled, the last being the current one. These are plain
// pointers, so OnDisable must take a system out before it dies.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}
const int resetHook = Engine::AddHook(Hook::Reset, [] { Systems().clear(); });

// Fingers (and the mouse seen as a finger) from the input module become pointers of the same id.
std::vector<int>& InputOwned() {
    // Ids that the last sync put into PointerInput. Keeping them apart lets the sync remove its
    // own pointers without touching those set by other code.
    static std::vector<int> ids;
    return ids;
}
const int resetInputHook = Engine::AddHook(Hook::Reset, [] { InputOwned().clear(); });

void SyncFromInput() {
    static std::vector<int> seen;
    seen.clear();
    for (const Touch& t : Input::touches()) {
        // An ended touch is still passed on, as a pointer that is up, so its release is handled at
        // its final position. It is removed by the first sync that no longer finds it among the
        // touches.
        bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        PointerInput::Set(t.fingerId, t.position, down);
        seen.push_back(t.fingerId);
    }
    for (int id : InputOwned())
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) PointerInput::Remove(id);
    // Swapping hands this frame's ids to the next sync and keeps both buffers for reuse.
    InputOwned().swap(seen);
}

// Asks every live raycaster for its hits at the event's position.
void RaycastEach(const PointerEventData& d, std::vector<RaycastResult>& hits) {
    GraphicRaycaster::Sweep sweep;
    for (GraphicRaycaster* r : GraphicRaycaster::All())
        if (r->isActiveAndEnabled() && !r->figment().IsDestroying()) r->Raycast(d, hits, &sweep);
}

bool ShouldStartDrag(const Vector2& press, const Vector2& now, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    Vector2 d = now - press;
    // Squared lengths are compared, which saves a square root. With a threshold of 10, a move of
    // (6, 8) gives 100 against 100 and starts the drag.
    return glm::dot(d, d) >= threshold * threshold;
}

// Climbs from a to the first figment that has b below it. The result is null for separate trees,
// and the enter and exit walks then run to the top.
Figment* CommonRoot(Figment* a, Figment* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (b->transform().IsChildOf(*t)) return &t->figment();
    return nullptr;
}
}  // namespace

Figment* BaseEventData::selectedObject() const {
    EventSystem* es = EventSystem::current();
    return es ? es->currentSelectedGameObject() : nullptr;
}

const Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}
const Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

EventSystem* EventSystem::current() {
    auto& s = Systems();
    return s.empty() ? nullptr : s.back();
}

void EventSystem::OnEnable() {
    // The hook looks up the current system at each call instead of capturing this one, so it keeps
    // working when another system takes over and answers false when none is left.
    Input::SetPointerOverUIHook([](int fingerId) {
        EventSystem* es = EventSystem::current();
        return es && es->IsPointerOverGameObject(fingerId);
    });
    auto& s = Systems();
    // Erasing first prevents a double entry and moves a system that is enabled again to the end,
    // where it becomes current.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void EventSystem::OnDisable() {
    auto& s = Systems();
    // Leaving the list comes first, so the handlers called below no longer find this system as the
    // current one.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Open presses and drags end without a click.
    for (auto& [id, p] : pointers_) {
        PointerEventData& d = p.data;
        if (Figment* press = d.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        if (Figment* drag = d.pointerDrag.get(); drag && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
        HandlePointerExitAndEnter(d, nullptr);
    }
    pointers_.clear();
}

void EventSystem::SetSelectedGameObject(Figment* f) {
    BaseEventData d;
    SetSelectedGameObject(f, d);
}

void EventSystem::SetSelectedGameObject(Figment* f, BaseEventData& data) {
    if (selecting_) return;  // a select or deselect handler asked for another selection
    if (f == selected_.get()) return;
    selecting_ = true;
    if (Figment* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    // Changed between the two calls: a deselect handler still sees the old selection, while a
    // select handler already sees the new one.
    selected_ = f;
    if (f) ExecuteEvents::Execute<ISelectHandler>(f, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& d, std::vector<RaycastResult>& results) const {
    results.clear();
    RaycastEach(d, results);
    // Canvas order outweighs depth: a hit at render order 3 and depth 0 comes before one at render
    // order 2 and depth 50. Full ties keep the order in which the raycasters reported them.
    StableSortInPlace(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.renderOrder != b.renderOrder) return a.renderOrder > b.renderOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
}

RaycastResult EventSystem::FirstHit(const PointerEventData& d) const {
    // The scratch list is overwritten by the next raycast, so the hit is returned as a copy.
    std::vector<RaycastResult>& hits = hits_;
    RaycastAll(d, hits);
    for (auto& h : hits)
        if (h.isValid()) return h;
    return {};
}

bool EventSystem::IsPointerOverUI(const Vector2& screenPosition) {
    // Callers may ask outside Process, so the canvases are brought up to date here before the
    // raycast.
    Canvas::ForceUpdateCanvases();
    PointerEventData d;
    d.position = screenPosition;
    static std::vector<RaycastResult> hits;
    hits.clear();
    RaycastEach(d, hits);
    return !hits.empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // The input module's touches first: racing asks in the frame a finger comes down, possibly
    // before this event system's update has seen it.
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
    if (const PointerState* s = PointerInput::Find(pointerId)) return IsPointerOverUI(s->position);
    if (pointerId == -1 && Input::mousePresent()) {
        Vector3 m = Input::mousePosition();
        return IsPointerOverUI({m.x, m.y});
    }
    // Without a live position for this id, the answer falls back to what the pointer was over at
    // the last pass.
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter.IsAlive();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled() || current() != this) return;
    if (readInput) SyncFromInput();
    // Nothing to point at and nothing to release: the layouts are brought up to date, and the
    // rest of the canvases' update waits until they are drawn or pointed at.
    if (PointerInput::pointers().empty() && pointers_.empty()) {
        Canvas::UpdateLayouts();
        return;
    }
    Canvas::ForceUpdateCanvases();
    for (auto& [id, p] : pointers_) p.seen = false;
    // The loop runs over a copy, so handlers that add or remove pointers can't disturb it. The
    // copy also has to come before the scroll is consumed, or this frame's scroll would be lost.
    states_.assign(PointerInput::pointers().begin(), PointerInput::pointers().end());
    PointerInput::ConsumeScroll();
    for (const PointerState& s : states_) {
        auto [it, added] = pointers_.try_emplace(s.pointerId);
        Pointer& p = it->second;
        // A new pointer starts at its own position, which makes its first delta zero instead of a
        // jump from the origin.
        if (added) {
            p.data.pointerId = s.pointerId;
            p.data.position = s.position;
        }
        p.seen = true;
        ProcessPointer(p, s);
    }
    // Pointers that went away: release them and send the exits.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        PointerEventData& d = it->second.data;
        // With no figment under it, a pointer that vanished while down sends its up and end-drag
        // events but neither a click nor a drop.
        if (it->second.down) ProcessRelease(d, nullptr);
        HandlePointerExitAndEnter(d, nullptr);
        it = pointers_.erase(it);
    }
}

void EventSystem::ProcessPointer(Pointer& p, const PointerState& s) {
    PointerEventData& d = p.data;
    d.Reset();
    d.delta = s.position - d.position;
    d.position = s.position;
    d.scrollDelta = s.scrollDelta;
    d.button = PointerEventData::InputButton::Left;
    d.pointerCurrentRaycast = FirstHit(d);
    Figment* over = d.pointerCurrentRaycast.figment.get();
    // Press and release are changes against the state kept from the previous pass, so p.down may
    // be updated only after both have been handled.
    bool pressed = s.down && !p.down, released = !s.down && p.down;
    bool touch = s.pointerId >= 0;
    // Fingers hover only while they touch; the mouse hovers always.
    if (!touch || s.down || released) HandlePointerExitAndEnter(d, over);
    if (pressed) ProcessPress(d, over);
    if (released) {
        ProcessRelease(d, over);
        // A lifted finger no longer hovers, so the exits follow once the click has been sent.
        if (touch) HandlePointerExitAndEnter(d, nullptr);
    }
    p.down = s.down;
    if (s.down && !pressed) ProcessDrag(d);
    if (d.IsScrolling() && over) {
        Figment* target = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
        if (target) ExecuteEvents::Execute<IScrollHandler>(target, d, &IScrollHandler::OnScroll);
    }
}

// Pressing something that has no select handler above it, or a different one, clears the
// selection. Selecting the new object is left to its own handlers.
void EventSystem::DeselectIfSelectionChanged(Figment* over, BaseEventData& d) {
    Figment* sel = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (sel != selected_.get()) SetSelectedGameObject(nullptr, d);
}

void EventSystem::ProcessPress(PointerEventData& d, Figment* over) {
    d.eligibleForClick = true;
    d.delta = {0, 0};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, d);
    // The nearest down handler owns the press. If there is none, the nearest click handler does,
    // so objects that handle just clicks still get them.
    Figment* np = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    if (!np) np = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    double now = Time::unscaledTime();
    // Counts quick presses on the same object, timed from press to press: presses at 1.0, 1.2 and
    // 1.6 seconds give 1, 2 and 1.
    if (np && np == d.lastPress.get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = np;
    d.lastPress = np;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent after useDragThreshold has been set, so the handler can switch the threshold off for
    // this drag.
    if (Figment* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(PointerEventData& d, Figment* over) {
    if (Figment* press = d.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    Figment* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again because the up handler may have destroyed the pressed object. A click needs the
    // release to lead to the same figment as the press; otherwise a running drag is dropped on
    // what lies below, before its end is sent.
    Figment* press = d.pointerPress.get();
    if (press && press == upHandler && d.eligibleForClick) {
        d.pointerClick = press;
        ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    } else if (d.pointerDrag.get() && d.dragging && over) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (Figment* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    Figment* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    // The distance is taken from the press position and not from the last frame, so a slow drag
    // also adds up to the threshold.
    if (!d.dragging && ShouldStartDrag(d.pressPosition, d.position, static_cast<float>(pixelDragThreshold), d.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    if (!d.dragging) return;
    // A drag takes the pointer from the press: the pressed object is released without a click.
    if (Figment* press = d.pointerPress.get(); press != d.pointerDrag.get()) {
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again, since the handlers called above may have destroyed the dragged object.
    if ((drag = d.pointerDrag.get())) ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

// Sends exits and enters for whole parent chains but spares the shared part. Moving from C in
// A/B/C to D in A/D sends exits to C and B and an enter to D, while A hears nothing. If the new
// object is null or the old one has died, the remembered hovered list gets the exits instead.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, Figment* newEnter) {
    if (!newEnter || !d.pointerEnter.get()) {
        // Iterates over a copy, because an exit handler could lead to changes in the hovered list.
        auto hovered = d.hovered;
        for (auto& h : hovered)
            if (Figment* f = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(f, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    Figment* root = CommonRoot(d.pointerEnter.get(), newEnter);
    if (Figment* old = d.pointerEnter.get()) {
        for (Transform* t = &old->transform(); t && &t->figment() != root; t = t->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(&t->figment(), d, &IPointerExitHandler::OnPointerExit);
            Figment* f = &t->figment();
            // Dead references are dropped along with the figment just left.
            d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(), [&](const Ref<Figment>& r) { return r.get() == f || !r; }),
                            d.hovered.end());
        }
    }
    d.pointerEnter = newEnter;
    for (Transform* t = &newEnter->transform(); t && &t->figment() != root; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(&t->figment(), d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.push_back(&t->figment());
    }
}

}  // namespace vessa

VESSA_COMPONENT(vessa::EventSystem, "vessa.EventSystem", (pixelDragThreshold, sendNavigationEvents))
