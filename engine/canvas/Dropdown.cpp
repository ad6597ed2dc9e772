/*
 * Keeps a caption in step with the chosen option and builds the open list anew at each opening.
 * Click and submit lead to Show, which creates two figments: a blocker stretched over the root
 * canvas and a list under the dropdown with one toggle per option. Picking a row, tapping the
 * blocker, cancelling and disabling the dropdown end in Hide, which destroys both. The rows copy
 * the option texts as they are built, so options changed while the list is open appear at the next
 * opening.
 */
#include "engine/canvas/Dropdown.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Toggle.h"

namespace vessa {

namespace {
Figment& UIChild(Transform& parent, std::string name) {
    Figment* f = Figment::Create(std::move(name));
    RectTransform& rt = RectTransform::Ensure(*f);
    rt.SetParent(&parent, false);
    return *f;
}
void Stretch(RectTransform& rt) {
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}
}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> o) {
    m_Options = std::move(o);
    RefreshShownValue();
}
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) m_Options.push_back({t, nullptr});
    RefreshShownValue();
}
void Dropdown::AddOptions(const std::vector<OptionData>& o) {
    m_Options.insert(m_Options.end(), o.begin(), o.end());
    RefreshShownValue();
}
void Dropdown::ClearOptions() {
    m_Options.clear();
    // The value is written directly rather than through Set, so clearing the options sends no
    // onValueChanged.
    m_Value = 0;
    RefreshShownValue();
}
void Dropdown::SetCaptionText(Inkline* t) {
    m_CaptionText = t;
    RefreshShownValue();
}
void Dropdown::SetCaptionImage(Image* i) {
    m_CaptionImage = i;
    RefreshShownValue();
}

// With three options, 7 becomes 2 and -1 becomes 0. An unchanged value returns early without an
// event, and listeners run last, when value and caption already agree.
void Dropdown::Set(int v, bool notify) {
    if (m_Options.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(m_Options.size()) - 1);
    if (v == m_Value) return;
    m_Value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_Value);
}

// An index outside the options, as with an empty list, gives an empty text and switches the
// caption image off.
void Dropdown::RefreshShownValue() {
    const OptionData* o = (m_Value >= 0 && m_Value < static_cast<int>(m_Options.size())) ? &m_Options[static_cast<size_t>(m_Value)] : nullptr;
    if (Inkline* t = m_CaptionText.get()) t->SetText(o ? o->text : std::string());
    if (Image* i = m_CaptionImage.get()) {
        i->SetSprite(o ? o->image : nullptr);
        i->SetEnabled(o && o->image);
    }
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    Canvas* parentCanvas = GetComponentInParent<Canvas>();
    if (!parentCanvas) return;
    Canvas* root = parentCanvas->rootCanvas();
    int order = parentCanvas->sortingCanvas()->sortingOrder();

    // A full-screen blocker under the list closes it when tapped outside.
    Figment& blocker = UIChild(root->transform(), "Blocker");
    Stretch(RectTransform::Ensure(blocker));
    auto& bc = blocker.AddComponent<Canvas>();
    bc.SetOverrideSorting(true);
    // The blocker sorts one below the list: with an order of 5 they get 30004 and 30005, so rows
    // win over the blocker and the blocker over lower canvases.
    bc.SetSortingOrder(order + 29999);
    blocker.AddComponent<GraphicRaycaster>();
    blocker.AddComponent<EmptyGraphic>();
    // The listeners hold a Ref and test it, so a click that comes after the dropdown has died does
    // nothing.
    Ref<Dropdown> self(this);
    blocker.AddComponent<Button>().onClick.AddListener([self] {
        if (self) self->Hide();
    });
    blocker_ = &blocker;

    RectTransform& own = RectTransform::Ensure(figment());
    float rowHeight = itemHeight > 0 ? itemHeight : own.rect().height;
    Figment& list = UIChild(own, "Dropdown List");
    RectTransform& lrt = RectTransform::Ensure(list);
    // Both anchors lie on the dropdown's bottom edge and the pivot is the list's top, so it hangs
    // below at the same width. Four rows of 30 make it 120 high.
    lrt.SetAnchorMin({0, 0});
    lrt.SetAnchorMax({1, 0});
    lrt.SetPivot({0.5f, 1.f});
    lrt.SetAnchoredPosition({0, 0});
    lrt.SetSizeDelta({0, rowHeight * static_cast<float>(m_Options.size())});
    auto& lc = list.AddComponent<Canvas>();
    lc.SetOverrideSorting(true);
    lc.SetSortingOrder(order + 30000);
    list.AddComponent<GraphicRaycaster>();
    list.AddComponent<CanvasGroup>();
    list.AddComponent<Image>();
    for (size_t i = 0; i < m_Options.size(); ++i) {
        Figment& item = UIChild(lrt, "Item " + std::to_string(i) + ": " + m_Options[i].text);
        RectTransform& irt = RectTransform::Ensure(item);
        irt.SetAnchorMin({0, 1});
        irt.SetAnchorMax({1, 1});
        irt.SetPivot({0.5f, 1.f});
        irt.SetSizeDelta({0, rowHeight});
        // Rows are placed downwards from the list's top: with a height of 30, row 2 sits at -60.
        irt.SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        item.AddComponent<Image>();
        Figment& label = UIChild(irt, "Item Label");
        Stretch(RectTransform::Ensure(label));
        auto& text = label.AddComponent<Inkline>();
        text.SetText(m_Options[i].text);
        text.SetAlignment(TextAnchor::MiddleLeft);
        if (Inkline* cap = m_CaptionText.get()) {
            text.SetFont(cap->font());
            text.SetFontSize(cap->fontSize());
            text.SetColor(cap->color());
        }
        text.SetRaycastTarget(false);
        auto& toggle = item.AddComponent<Toggle>();
        // Set without notifying, so marking the current row doesn't count as choosing it.
        toggle.SetIsOnWithoutNotify(static_cast<int>(i) == m_Value);
        int index = static_cast<int>(i);
        // The new toggle state is ignored: tapping the current row turns it off, yet still closes
        // the list, and Set sends no event for the same value.
        toggle.onValueChanged.AddListener([self, index](bool) {
            if (self) self->OnSelectItem(index);
        });
    }
    list_ = &list;
    expanded_ = true;
}

void Dropdown::OnSelectItem(int index) {
    if (!IsExpanded()) return;
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    // This tests the flag and not IsExpanded, so the blocker is still removed when the list has
    // already died by other means.
    if (!expanded_) return;
    // Cleared before the figments are touched, so a nested call to Hide returns at once.
    expanded_ = false;
    if (Figment* l = list_.get()) {
        l->SetActive(false);
        Object::Destroy(l);
    }
    if (Figment* b = blocker_.get()) {
        b->SetActive(false);
        Object::Destroy(b);
    }
    list_.Reset();
    blocker_.Reset();
    if (isActiveAndEnabled()) Select();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under the dropdown, so it would stay behind and
    // keep taking taps if it weren't removed here.
    Hide();
    Selectable::OnDisable();
}

}  // namespace vessa

// Authored options carry their text; their pictures are given at run time.
VESSA_FIELDS(vessa::Dropdown::OptionData, (text))
VESSA_COMPONENT_BASE(vessa::Dropdown, vessa::Selectable, "vessa.Dropdown", (m_Options, m_Value, itemHeight, m_CaptionText))
