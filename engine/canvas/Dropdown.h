#pragma once
// A caption showing the chosen option and, when tapped, a list of the options above everything
// else on its canvas; choosing one sets the value and closes the list.
#include <string>
#include <vector>

#include "engine/canvas/Inkline.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace vessa {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return m_Options; }
    void SetOptions(std::vector<OptionData> o);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& o);
    void ClearOptions();
    int value() const { return m_Value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Inkline* captionText() const { return m_CaptionText.get(); }
    void SetCaptionText(Inkline* t);
    Image* captionImage() const { return m_CaptionImage.get(); }
    void SetCaptionImage(Image* i);
    // Height of each row of the open list (the dropdown's own height when 0).
    float itemHeight = 0;
    // Shows the chosen option on the caption.
    void RefreshShownValue();

    // The option list is open.
    bool IsExpanded() const { return expanded_ && list_.IsAlive(); }
    void Show();
    void Hide();
    // The open list's root ("Dropdown List"); null while closed.
    Figment* list() const { return IsExpanded() ? list_.get() : nullptr; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class> friend struct reflect::Fields;
    void Set(int v, bool notify);
    void OnSelectItem(int index);

    std::vector<OptionData> m_Options;
    int m_Value = 0;
    Ref<Inkline> m_CaptionText;
    Ref<Image> m_CaptionImage;
    Ref<Figment> list_, blocker_;
    bool expanded_ = false;
};

}  // namespace vessa
