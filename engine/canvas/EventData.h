#pragma once
// What the UI event system sends: raycast results, pointer event data, the handler interfaces a
// component implements to receive each kind of event, and the dispatch to the nearest handler.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/core/Math.h"

namespace vessa {

class EventSystem;
class GraphicRaycaster;

struct RaycastResult {
    Ref<Figment> figment;
    GraphicRaycaster* module = nullptr;
    float distance = 0;
    int depth = 0;          // draw order of the graphic within its canvas
    int sortingOrder = 0;
    int renderOrder = 0;    // draw order of its canvas among all canvases
    Vector3 worldPosition{0, 0, 0};
    Vector2 screenPosition{0, 0};
    bool isValid() const { return figment.IsAlive(); }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    Figment* selectedObject() const;

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
    Ref<Figment> pointerEnter;     // the object the pointer is over (the raycast hit)
    Ref<Figment> pointerPress;     // the object that took the press (down or click handler)
    Ref<Figment> lastPress;
    Ref<Figment> rawPointerPress;  // the raycast hit at the press, handler or not
    Ref<Figment> pointerDrag;      // the object that takes the drag
    Ref<Figment> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<Figment>> hovered;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;
    bool useDragThreshold = true;
    bool dragging = false;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
    // The camera of the current raycast's canvas; null for screen-space overlay canvases.
    const class Camera* enterEventCamera() const;
    const class Camera* pressEventCamera() const;
};

// ---- handler interfaces -------------------------------------------------------------------

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& e) = 0;
};

// Dispatch. A component receives an event only while it is a behaviour that is active and
// enabled (or a plain component); every such handler on the figment is called, in component order.
namespace ExecuteEvents {

template <class H> bool CanHandle(const Figment* f) {
    if (!f || f->IsDestroying()) return false;
    for (auto& c : f->components()) {
        auto* h = dynamic_cast<H*>(c.get());
        if (!h) continue;
        if (c->IsBehaviour() && !static_cast<Behaviour*>(c.get())->isActiveAndEnabled()) continue;
        return true;
    }
    return false;
}

// Calls `fn` on every live handler of kind H on `f`; true when there was at least one.
template <class H, class E> bool Execute(Figment* f, E& data, void (H::*fn)(E&)) {
    if (!CanHandle<H>(f)) return false;
    // The handlers are taken first (a handler may add or remove components); a figment holds a
    // few, so they fit in place and a drag's every frame allocates nothing.
    constexpr size_t kInPlace = 8;
    std::array<Ref<Component>, kInPlace> inPlace;
    std::vector<Ref<Component>> more;
    size_t count = 0;
    for (auto& c : f->components()) {
        if (!dynamic_cast<H*>(c.get())) continue;
        if (count < kInPlace) inPlace[count] = Ref<Component>(c.get());
        else more.push_back(Ref<Component>(c.get()));
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = (i < kInPlace ? inPlace[i] : more[i - kInPlace]).get();
        if (!c) continue;
        if (c->IsBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
        (dynamic_cast<H*>(c)->*fn)(data);
    }
    return true;
}

// The nearest figment from `f` up through its parents that handles H; null when none does.
template <class H> Figment* GetEventHandler(Figment* f) {
    for (Transform* t = f ? &f->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(&t->figment())) return &t->figment();
    return nullptr;
}

// Sends to the nearest handler of kind H; returns the figment that took it, or null.
template <class H, class E> Figment* ExecuteHierarchy(Figment* f, E& data, void (H::*fn)(E&)) {
    Figment* target = GetEventHandler<H>(f);
    if (target) Execute<H>(target, data, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace vessa
