/*
 * Declares a control whose two value setters both end in one private Set and differ just in the
 * notify flag, while the normalized setter goes through SetValue. Press and drag events arrive
 * through the handler interfaces. The four directions are reduced to an axis and a reversed flag,
 * so code that places or reads the handle can work with those two facts instead of four cases.
 */
#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along its track.
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace vessa {

enum class SlideDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using Direction = SlideDirection;
    UIEvent<float> onValueChanged;

    float minValue() const { return m_MinValue; }
    void SetMinValue(float v);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d);
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    // Input outside 0..1 lands on an end of the range. With a minimum of 10 and a maximum of 20,
    // 0.25 gives 12.5 and 3 gives 20. Listeners are notified as with SetValue.
    void SetNormalizedValue(float v) { SetValue(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(v)); }
    RectTransform* fillRect() const { return m_FillRect.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_HandleRect.get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;

private:
    template <class> friend struct reflect::Fields;
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // 0 stands for horizontal and 1 for vertical.
    int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

    float m_MinValue = 0, m_MaxValue = 1, m_Value = 0;
    bool m_WholeNumbers = false;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_FillRect, m_HandleRect;
    Vector2 offset_{0, 0};
};

}  // namespace vessa
