/*
 * Turns widget names into figments and screen points, sets pointer states in PointerInput and
 * steps the engine so that each state is seen in a frame of its own. Gestures by name go through
 * AimAt, which refuses a hidden or covered target; those that take a point skip that check. last_
 * carries the pointer's position from press to drag to release. Failures are thrown as
 * UIDriverError with the figment's path in the text.
 */
#include "engine/canvas/testing/UIDriver.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Inkline.h"

namespace vessa::testing {

namespace {
std::string Describe(const Figment* f) {
    // AimAt passes null when its ray meets nothing.
    if (!f) return "nothing";
    std::string path = f->transform().PathFrom(nullptr);
    return "'" + (path.empty() ? f->name() : path) + "'";
}
}  // namespace

EventSystem& CreateEventSystem() { return Figment::Create("EventSystem")->AddComponent<EventSystem>(); }

Canvas& CreateCanvas(std::string name, int sortingOrder) {
    Figment* f = Figment::Create(std::move(name));
    auto& c = f->AddComponent<Canvas>();
    c.SetSortingOrder(sortingOrder);
    f->AddComponent<GraphicRaycaster>();
    return c;
}

Figment& CreateUIObject(std::string name, Transform& parent, const Vector2& size, const Vector2& anchoredPosition) {
    Figment* f = Figment::Create(std::move(name));
    RectTransform& rt = RectTransform::Ensure(*f);
    rt.SetParent(&parent, false);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchoredPosition);
    return *f;
}

void UIDriver::Frame() const { Engine::Step(1); }

// Without a slash, any figment of that name matches. With one, the first part must name a root and
// the rest is looked up below it: "Canvas/Panel/BtnOk" takes root "Canvas" and finds "Panel/BtnOk"
// there. The first active match wins over any inactive one, and no match throws.
Figment& UIDriver::Find(std::string_view name) const {
    Figment* active = nullptr;
    Figment* inactive = nullptr;
    size_t slash = name.find('/');
    Engine::ForEachFigment([&](Figment& f) {
        if (f.IsDestroying()) return;
        Figment* match = nullptr;
        if (slash == std::string_view::npos) {
            if (f.name() == name) match = &f;
        } else if (!f.transform().parent() && f.name() == name.substr(0, slash)) {
            if (Transform* t = f.transform().Find(name.substr(slash + 1))) match = &t->figment();
        }
        if (!match) return;
        if (match->activeInHierarchy()) {
            if (!active) active = match;
        } else if (!inactive) {
            inactive = match;
        }
    });
    if (active) return *active;
    if (inactive) return *inactive;
    throw UIDriverError("no UI object named '" + std::string(name) + "'");
}

Vector2 UIDriver::CenterOf(std::string_view name) const { return CenterOf(Find(name)); }

Vector2 UIDriver::CenterOf(const Figment& f) const {
    // Brings pending layout up to date, so the corners below are current.
    Canvas::ForceUpdateCanvases();
    auto* rt = dynamic_cast<RectTransform*>(&f.transform());
    if (!rt) throw UIDriverError(Describe(&f) + " has no rect transform");
    Canvas* c = f.GetComponentInParent<Canvas>(true);
    auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even for a rotated
    // rectangle.
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return RectTransformUtility::WorldToScreenPoint(c ? c->eventCamera() : nullptr, centre);
}

Figment* UIDriver::HitAt(const Vector2& p) const {
    Canvas::ForceUpdateCanvases();
    EventSystem* es = EventSystem::current();
    if (!es) throw UIDriverError("no event system");
    PointerEventData d;
    d.position = p;
    std::vector<RaycastResult> hits;
    es->RaycastAll(d, hits);
    return hits.empty() ? nullptr : hits.front().figment.get();
}

Vector2 UIDriver::AimAt(std::string_view name) const {
    Figment& target = Find(name);
    // Checked before the ray is cast, so a hidden widget gets its own message instead of a report
    // of whatever lies there.
    if (!target.activeInHierarchy()) throw UIDriverError(Describe(&target) + " is not active");
    Vector2 p = CenterOf(target);
    Figment* hit = HitAt(p);
    // A button's label may take the ray, so a hit on a descendant counts. A panel lying over the
    // button fails here.
    if (!hit || !hit->transform().IsChildOf(target.transform()))
        throw UIDriverError("the ray at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") for " + Describe(&target) +
                            " hits " + Describe(hit));
    return p;
}

void UIDriver::Tap(std::string_view name) { TapAt(AimAt(name)); }

void UIDriver::TapAt(const Vector2& p) {
    PressDownAt(p);
    Release();
}

void UIDriver::PressDown(std::string_view name) { PressDownAt(AimAt(name)); }

void UIDriver::PressDownAt(const Vector2& p) {
    last_ = p;
    PointerInput::Set(pointerId_, p, true);
    Frame();
}

void UIDriver::Release() {
    // Lifts the pointer where it last was, so a drag ends at its final position.
    PointerInput::Set(pointerId_, last_, false);
    Frame();
    // The pointer is removed only after a frame has seen it lifted, and one more frame passes with
    // it gone. Pointers with a negative id stay in place.
    if (pointerId_ >= 0) {
        PointerInput::Remove(pointerId_);
        Frame();
    }
}

void UIDriver::Drag(std::string_view name, const Vector2& delta, int steps) { DragFrom(AimAt(name), delta, steps); }

void UIDriver::DragFrom(const Vector2& start, const Vector2& delta, int steps, bool release) {
    PressDownAt(start);
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Computed from the start, not added up, so the last step lands on the full delta. A delta
        // of 100 over 5 steps visits 20, 40, 60, 80 and 100.
        last_ = start + delta * (static_cast<float>(i) / static_cast<float>(steps));
        PointerInput::Set(pointerId_, last_, true);
        Frame();
    }
    // With `release` false the pointer stays down, so a test can look at the state in mid-drag and
    // call Release itself.
    if (release) Release();
}

void UIDriver::Scroll(std::string_view name, const Vector2& delta) {
    Vector2 p = AimAt(name);
    // Uses pointer -1 whatever the driver's own id, placed unpressed over the widget before the
    // scroll is sent and removed afterwards.
    PointerInput::Set(-1, p, false);
    PointerInput::Scroll(-1, delta);
    Frame();
    PointerInput::Remove(-1);
    Frame();
}

void UIDriver::Type(std::string_view fieldName, std::string_view text, bool replace) {
    Figment& f = Find(fieldName);
    auto* field = f.GetComponent<InputField>();
    if (!field) throw UIDriverError(Describe(&f) + " has no input field");
    Tap(fieldName);
    if (!field->isFocused()) throw UIDriverError(Describe(&f) + " did not take the focus");
    if (replace) field->SelectAll();
    // The tap and the focus check go the way of real input, but the text is handed straight to the
    // field.
    field->TypeText(text);
    field->DeactivateInputField();
    Frame();
}

std::string UIDriver::Text(std::string_view name) const {
    Figment& f = Find(name);
    // A figment with both an input field and a label answers with the field's text.
    if (auto* field = f.GetComponent<InputField>()) return field->text();
    if (auto* label = f.GetComponent<Inkline>()) return label->text();
    throw UIDriverError(Describe(&f) + " has no text");
}

float UIDriver::Fill(std::string_view name) const {
    Figment& f = Find(name);
    auto* img = f.GetComponent<Image>();
    if (!img) throw UIDriverError(Describe(&f) + " has no image");
    return img->fillAmount();
}

// Find also returns inactive figments, so a hidden one gives false while an unknown name throws.
bool UIDriver::IsActive(std::string_view name) const { return Find(name).activeInHierarchy(); }

}  // namespace vessa::testing
