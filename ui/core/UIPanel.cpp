#include "ui/core/UIPanel.h"

#include "ui/core/UIManger.h"

namespace BrindleUI {

void UIPanel::Attach(UIObject& view) {
    vessa::CanvasGroup* group = view.GetComponent<vessa::CanvasGroup>();
    if (!group) group = &view.figment().AddComponent<vessa::CanvasGroup>();
    RootView = group;
    UIComponent::Attach(view);
}

void UIPanel::Open(std::any data) {
    if (IsVisible) return;
    DataOpen = std::move(data);
    IsVisible = true;
    BeforeShow();
    if (TriggerLanguage) {
        LoadStaticLocalizeInfo();
        TriggerLanguage = false;
    }
    OnShowing();
    AfterShow();
    OnShowDone();
}

void UIPanel::Close(std::any data) {
    if (!IsVisible) return;
    DataClose = std::move(data);
    IsVisible = false;
    BeforeHide();
    OnHiding();
    AfterHide();
    OnHideDone();
}

void UIPanel::OnShowing() {
    if (!RootView) return;
    RootView->SetAlpha(1);
    RootView->SetBlocksRaycasts(true);
}

void UIPanel::OnHiding() {
    if (!RootView) return;
    RootView->SetAlpha(0);
    RootView->SetBlocksRaycasts(false);
}

void UIPanel::Destroy() { UIManger::DestroyPanel(PanelScript); }

}  // namespace BrindleUI
