/*
 * Maps a value in a configurable range to fill and handle anchors, and pointer positions back to a
 * value. Set is the central gate: it clamps, compares, stores, redraws and optionally notifies.
 * Drags compute a fraction of the sliding area and pass it to SetNormalizedValue. Display works
 * from normalizedValue, so range and direction changes need a redraw even when the value stays
 * put.
 */
#include "engine/canvas/Slider.h"
#include "engine/core/ComponentRegistration.h"

namespace vessa {

float Slider::ClampValue(float v) const {
    // The limits may be given in reverse: with min 10 and max 0, a value of 12 still clamps to 10.
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (m_WholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return m_WholeNumbers ? std::round(m_Value) : m_Value; }

float Slider::normalizedValue() const {
    // An empty range has no fraction, so it reads as 0.
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0.f;
    // Range 10..20 and value 12.5 give 0.25. With whole numbers the value rounds to 13 first,
    // giving 0.3.
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Compares after clamping, so dragging on past an end raises no repeated events.
    if (m_Value == c) return;
    m_Value = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(c);
}

void Slider::SetMinValue(float v) {
    m_MinValue = v;
    Set(m_Value, true);
    // Set returns early if the value still fits, yet its fraction has changed: value 5 moves from
    // 0.5 to 0 when the minimum goes from 0 to 5 with maximum 10.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    m_FillRect = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    m_HandleRect = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value into range without notifying listeners.
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = m_FillRect.get()) {
        auto* img = fill->figment().GetComponent<Image>();
        // A filled image is cut by its fill amount; other fills are resized through their anchors.
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else {
            Vector2 mn(0, 0), mx(1, 1);
            if (reversed()) mn[a] = 1.f - n;
            else mx[a] = n;
            fill->SetAnchorMin(mn);
            fill->SetAnchorMax(mx);
        }
    }
    if (RectTransform* handle = m_HandleRect.get()) {
        Vector2 mn(0, 0), mx(1, 1);
        // Both anchors meet at one point on the sliding axis, so the handle keeps its own size
        // there, unlike a scrollbar's.
        mn[a] = mx[a] = reversed() ? 1.f - n : n;
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The handle's parent is the preferred sliding area; the fill's parent serves sliders without
    // a usable one.
    if (RectTransform* h = m_HandleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = m_FillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) return;
    Rect r = area->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local)) return;
    local -= offset_;
    // In an area 200 wide starting at -100, a local x of -50 gives 50 / 200 = 0.25, or 0.75 when
    // reversed.
    float t = Mathf::Clamp01((local[a] - r.min()[a]) / size);
    SetNormalizedValue(reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Cleared first so that an offset from an earlier grab can't shift a press on the track.
    offset_ = {0, 0};
    RectTransform* h = m_HandleRect.get();
    if (h && RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, e.enterEventCamera())) {
        // Grabbing the handle keeps the grab point under the finger.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, e.pressEventCamera(), local))
            offset_ = local - h->rect().center();
    } else {
        // A press beside the handle moves the value straight to the pointer, without waiting for a
        // drag.
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace vessa

VESSA_COMPONENT_BASE(vessa::Slider, vessa::Selectable, "vessa.Slider",
                     (m_MinValue, m_MaxValue, m_Value, m_WholeNumbers, m_Direction, m_FillRect, m_HandleRect))
