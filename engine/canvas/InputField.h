#pragma once
// A one-line (or multi-line) text entry: takes the focus when tapped, checks each typed character
// against its content type, and reports every change and the end of the edit.
#include <string>

#include "engine/canvas/Inkline.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace vessa {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
        Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9,
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& text() const { return m_Text; }
    void SetText(std::string t) { Set(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType t) { m_ContentType = t; }
    LineType lineType() const { return m_LineType; }
    void SetLineType(LineType t) { m_LineType = t; }
    int characterLimit() const { return m_CharacterLimit; }  // 0: no limit
    void SetCharacterLimit(int n);
    bool readOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool on) { m_ReadOnly = on; }
    Inkline* textComponent() const { return m_TextComponent.get(); }
    void SetTextComponent(Inkline* t);
    Graphic* placeholder() const { return m_Placeholder.get(); }
    void SetPlaceholder(Graphic* g);
    bool isFocused() const { return focused_; }
    bool multiLine() const { return m_LineType != LineType::SingleLine; }

    void ActivateInputField();
    // Ends the edit: onEndEdit with the text.
    void DeactivateInputField();
    // Typed characters, as from the keyboard: each is checked against the content type; a new
    // line ends a single-line edit (submit).
    void TypeText(std::string_view utf8);
    void Backspace();
    void SelectAll() { allSelected_ = true; }
    // The character as the content type lets it in at the caret; 0 when refused.
    char32_t Validate(const std::u32string& current, size_t pos, char32_t c) const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class> friend struct reflect::Fields;
    void Set(std::string t, bool notify);
    void UpdateLabel();

    std::string m_Text;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    int m_CharacterLimit = 0;
    bool m_ReadOnly = false;
    Ref<Inkline> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    bool focused_ = false;
    bool allSelected_ = false;
};

}  // namespace vessa
