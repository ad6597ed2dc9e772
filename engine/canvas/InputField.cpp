/*
 * Keeps an editable string in m_Text and mirrors it to a label and a placeholder. Typing and
 * Backspace work only while the field is focused and not read-only; typed characters pass through
 * Validate one at a time, and both routes end in Set, which stores the text, refreshes the label
 * and raises onValueChanged. Focus begins in ActivateInputField and ends in DeactivateInputField,
 * which raises onEndEdit. Lengths and limits count code points, not bytes.
 */
#include "engine/canvas/InputField.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/EventSystem.h"

namespace vessa {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// The two excluded codes are the multiplication and division signs, which sit among the accented
// Latin letters.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !IsWideCodepoint(c) && c < 0x2000); }
// Changes ASCII letters only; accented ones pass through as typed.
char32_t ToUpper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }
char32_t ToLower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }
}  // namespace

void InputField::SetCharacterLimit(int n) {
    // 0 means no limit, and negative values become 0.
    m_CharacterLimit = std::max(0, n);
    std::u32string t = DecodeUtf8(m_Text);
    if (m_CharacterLimit > 0 && t.size() > static_cast<size_t>(m_CharacterLimit))
        SetText(EncodeUtf8(t.substr(0, static_cast<size_t>(m_CharacterLimit))));
}

void InputField::SetTextComponent(Inkline* t) {
    m_TextComponent = t;
    UpdateLabel();
}
void InputField::SetPlaceholder(Graphic* g) {
    m_Placeholder = g;
    UpdateLabel();
}

void InputField::Set(std::string t, bool notify) {
    // Text set from code is held to the line type and limit, but not to the content type.
    std::u32string u = DecodeUtf8(t);
    // Breaks are removed before the cut, so they use up none of the limit: "ab\ncd" with a limit
    // of 3 becomes "abc".
    if (!multiLine()) std::erase_if(u, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (m_CharacterLimit > 0 && u.size() > static_cast<size_t>(m_CharacterLimit)) u.resize(static_cast<size_t>(m_CharacterLimit));
    std::string v = EncodeUtf8(u);
    // Compared after trimming, so input that ends up as the same text raises no event. A listener
    // that sets the same text again also stops here.
    if (v == m_Text) return;
    m_Text = std::move(v);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(m_Text);
}

void InputField::UpdateLabel() {
    if (Inkline* label = m_TextComponent.get()) {
        if (m_ContentType == ContentType::Password || m_ContentType == ContentType::Pin) {
            // One asterisk per code point; m_Text itself keeps the real text.
            label->SetText(std::string(DecodeUtf8(m_Text).size(), '*'));
        } else {
            label->SetText(m_Text);
        }
    }
    if (Graphic* ph = m_Placeholder.get()) ph->SetEnabled(m_Text.empty());
}

// Returns the character to insert at `pos`, possibly with its case changed, or 0 to refuse it.
// `cur` is the text before the insertion.
char32_t InputField::Validate(const std::u32string& cur, size_t pos, char32_t c) const {
    switch (m_ContentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
    case ContentType::Custom: return c;
    case ContentType::IntegerNumber:
    case ContentType::Pin:
        // A digit may not go in front of a leading minus.
        if (IsDigit(c)) return (pos == 0 && !cur.empty() && cur[0] == U'-') ? 0 : c;
        if (c == U'-' && m_ContentType == ContentType::IntegerNumber && pos == 0 && cur.find(U'-') == std::u32string::npos) return c;
        return 0;
    case ContentType::DecimalNumber:
        if (IsDigit(c)) return (pos == 0 && !cur.empty() && cur[0] == U'-') ? 0 : c;
        if (c == U'-' && pos == 0 && cur.find(U'-') == std::u32string::npos) return c;
        // One separator in total, whichever kind: after "1.5" a comma is refused too.
        if ((c == U'.' || c == U',') && cur.find(U'.') == std::u32string::npos && cur.find(U',') == std::u32string::npos) return c;
        return 0;
    case ContentType::Alphanumeric: return (IsDigit(c) || IsAsciiLetter(c)) ? c : 0;
    case ContentType::Name: {
        char32_t prev = pos > 0 ? cur[pos - 1] : U' ';
        // Capital at the start and after a space, lower case elsewhere, including after an
        // apostrophe: "anna maria" becomes "Anna Maria".
        if (IsLetter(c)) return (prev == U' ' || prev == U'\'' || pos == 0) && prev != U'\'' ? ToUpper(c) : ToLower(c);
        if (c == U'\'') return (pos > 0 && prev != U' ' && prev != U'\'') ? c : 0;
        if (c == U' ') return (pos > 0 && prev != U' ' && prev != U'\'') ? c : 0;
        return 0;
    }
    case ContentType::EmailAddress: {
        if (IsAsciiLetter(c) || IsDigit(c)) return c;
        if (c == U'@') return cur.find(U'@') == std::u32string::npos ? c : 0;
        static const std::u32string extra = U"!#$%&'*+-/=?^_`{|}~";
        if (extra.find(c) != std::u32string::npos) return c;
        if (c == U'.') {
            char32_t prev = pos > 0 ? cur[pos - 1] : 0;
            char32_t next = pos < cur.size() ? cur[pos] : 0;
            // A dot may not come first or touch another dot on either side.
            return (prev != U'.' && next != U'.' && pos > 0) ? c : 0;
        }
        return 0;
    }
    }
    return 0;
}

void InputField::TypeText(std::string_view utf8) {
    if (!focused_ || m_ReadOnly) return;
    std::u32string cur = DecodeUtf8(m_Text);
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\r') continue;
        // Outside the newline mode, Enter submits and ends the edit: onSubmit fires before
        // onEndEdit, and the rest of the input is dropped.
        if (c == U'\n' && m_LineType != LineType::MultiLineNewline) {
            onSubmit.Invoke(m_Text);
            DeactivateInputField();
            return;
        }
        // Done before the limit test, so a full field that is wholly selected can still be typed
        // over.
        if (allSelected_) {
            cur.clear();
            allSelected_ = false;
        }
        if (m_CharacterLimit > 0 && cur.size() >= static_cast<size_t>(m_CharacterLimit)) continue;
        // A newline skips Validate, which would refuse it for types such as numbers. Characters
        // are added at the end of the text.
        char32_t v = c == U'\n' ? c : Validate(cur, cur.size(), c);
        if (v == 0) continue;
        cur.push_back(v);
        // Runs per accepted character, so typing "12" into an empty field reports "1" and then
        // "12".
        Set(EncodeUtf8(cur), true);
    }
}

void InputField::Backspace() {
    if (!focused_ || m_ReadOnly) return;
    std::u32string cur = DecodeUtf8(m_Text);
    if (allSelected_) {
        cur.clear();
        allSelected_ = false;
    } else if (!cur.empty()) {
        cur.pop_back();
    }
    // On empty text nothing changes, and Set returns without an event.
    Set(EncodeUtf8(cur), true);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable() || focused_) return;
    // Set before the selection call, so a callback that activates the field again returns at the
    // check above.
    focused_ = true;
    allSelected_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != &figment()) es->SetSelectedGameObject(&figment());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns at once and
    // onEndEdit fires once per focus.
    focused_ = false;
    allSelected_ = false;
    onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Ending an edit does not clear the event system's selection, so a later submit can start
    // editing again.
    if (!focused_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends a running edit first, so its onEndEdit is still raised when the field is switched off.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace vessa

VESSA_COMPONENT_BASE(vessa::InputField, vessa::Selectable, "vessa.InputField",
                     (m_Text, m_ContentType, m_LineType, m_CharacterLimit, m_ReadOnly))
