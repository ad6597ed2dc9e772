#pragma once
// Base of panel scripts: created once on first opening, afterwards only shown and hidden through
// the canvas group on its view root.
#include <any>
#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "ui/core/UIComponent.h"

namespace vessa {
class Button;
}

namespace BrindleUI {

class UIPanel : public UIComponent {
public:
    vessa::Ref<vessa::CanvasGroup> RootView;
    std::string PanelScript;
    // The panel's own shown state (the object stays active while hidden).
    bool IsVisible = false;
    std::any DataOpen;
    std::any DataClose;
    bool TriggerLanguage = true;

    virtual void Open(std::any data = {});
    virtual void Close(std::any data = {});
    // Asks the manager to destroy this panel under its own key.
    virtual void Destroy();

    void Attach(UIObject& view) override;

protected:
    virtual void LoadStaticLocalizeInfo() {}
    virtual void OnLanguageChanged() { TriggerLanguage = true; }
    virtual void BeforeShow() {}
    virtual void OnShowing();
    virtual void AfterShow() {}
    virtual void OnShowDone() {}
    virtual void BeforeHide() {}
    virtual void OnHiding();
    virtual void AfterHide() {}
    virtual void OnHideDone() {}
    virtual void OnBtnClick(vessa::Button*) {}

private:
    friend class UIManagerImpl;
};

template <class T> T& UIComponent::CreateSubPanel(UIObject& view) {
    T& p = view.figment().AddComponent<T>();
    static_cast<UIComponent&>(p).Attach(view);
    static_cast<UIPanel&>(p).RootView->SetAlpha(0);
    static_cast<UIPanel&>(p).RootView->SetBlocksRaycasts(false);
    return p;
}

}  // namespace BrindleUI
