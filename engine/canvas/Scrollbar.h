/*
 * Declares a selectable bar whose handle shows both position and visible share. The public setters
 * and the drag handlers feed the private Set and UpdateVisuals, so stored state and anchors change
 * together.
 */
#pragma once
// A handle in a track: value 0..1 is the handle's place, size 0..1 its share of the track.
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/UIEvent.h"

namespace vessa {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using Direction = SlideDirection;
    UIEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    // For owners that mirror their own state into the bar, as ScrollRect does, without hearing it
    // back.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return m_Size; }
    void SetSize(float s);
    // 0 and 1 both mean a continuous value; SetNumberOfSteps limits the count to 11.
    int numberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int n);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d);
    RectTransform* handleRect() const { return m_HandleRect.get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;

private:
    template <class> friend struct reflect::Fields;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    RectTransform* container() const;
    int axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

    // Kept unsnapped; value() applies the steps on reading.
    float m_Value = 0, m_Size = 0.2f;
    int m_NumberOfSteps = 0;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_HandleRect;
    // Grab point relative to the handle's centre, in handle space, so the handle doesn't jump when
    // dragged.
    Vector2 offset_{0, 0};
};

}  // namespace vessa
