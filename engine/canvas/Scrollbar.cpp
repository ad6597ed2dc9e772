/*
 * Converts pointer positions to a value from 0 to 1, and value and size to handle anchors. Drags
 * run through UpdateDrag into Set, which stores the value, moves the handle and notifies
 * listeners. The handle's parent serves as the track, so without a handle or a RectTransform
 * parent, dragging does nothing.
 */
#include "engine/canvas/Scrollbar.h"
#include "engine/core/ComponentRegistration.h"

namespace vessa {

float Scrollbar::value() const {
    float v = m_Value;
    // Snaps to evenly spaced stops including both ends. With 5 steps, 0.3 * 4 = 1.2 rounds to 1
    // and gives 0.25.
    if (m_NumberOfSteps > 1) v = std::round(v * static_cast<float>(m_NumberOfSteps - 1)) / static_cast<float>(m_NumberOfSteps - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    float old = value();
    m_Value = Mathf::Clamp01(v);
    // Compares snapped values, so movement within one step neither redraws nor notifies.
    if (old == value()) return;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float s) {
    m_Size = Mathf::Clamp01(s);
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
    m_NumberOfSteps = std::clamp(n, 0, 11);
    Set(m_Value, true);
    UpdateVisuals();
}
void Scrollbar::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}
void Scrollbar::SetHandleRect(RectTransform* r) {
    m_HandleRect = r;
    UpdateVisuals();
}
void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

RectTransform* Scrollbar::container() const {
    RectTransform* h = m_HandleRect.get();
    return h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = m_HandleRect.get();
    if (!h) return;
    int a = axis();
    float v = value();
    Vector2 mn(0, 0), mx(1, 1);
    // The handle travels only the space it leaves free. Value 0.25 and size 0.2 give movement 0.2
    // and anchors 0.2..0.4, or 0.6..0.8 when reversed.
    float movement = v * (1.f - m_Size);
    if (reversed()) {
        mn[a] = 1.f - movement - m_Size;
        mx[a] = 1.f - movement;
    } else {
        mn[a] = movement;
        mx[a] = movement + m_Size;
    }
    h->SetAnchorMin(mn);
    h->SetAnchorMax(mx);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* c = container();
    RectTransform* h = m_HandleRect.get();
    if (!c || !h) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, e.position, e.pressEventCamera(), local)) return;
    Rect r = c->rect();
    int a = axis();
    // Takes off the grab offset and half the anchored size, turning the pointer position into the
    // handle's lower corner.
    Vector2 handleCorner = local - offset_ - r.min() - (h->rect().size() - h->sizeDelta()) * 0.5f;
    float remaining = (a == 0 ? r.width : r.height) * (1.f - m_Size);
    // A handle that fills the track has nowhere to go, and dividing would fail.
    if (remaining <= 0) return;
    float t = Mathf::Clamp01(handleCorner[a] / remaining);
    SetValue(reversed() ? 1.f - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    offset_ = {0, 0};
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    offset_ = {0, 0};
    RectTransform* h = m_HandleRect.get();
    // Uses the press position, since the pointer may have moved before the drag began. A press
    // outside the handle leaves the offset zero, so the handle centres on the pointer.
    if (h && RectTransformUtility::RectangleContainsScreenPoint(*h, e.pressPosition, e.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.pressPosition, e.pressEventCamera(), local))
            offset_ = local - h->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace vessa

VESSA_COMPONENT_BASE(vessa::Scrollbar, vessa::Selectable, "vessa.Scrollbar", (m_Value, m_Size, m_NumberOfSteps, m_Direction))
