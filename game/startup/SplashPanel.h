#pragma once
// The splash view: the splash template's exported nodes, bound by index.
#include "engine/canvas/Inkline.h"
#include "engine/canvas/RectTransform.h"
#include "ui/core/UIObject.h"

namespace BrindleUIExport {

class SplashPanel : public BrindleUI::IInitializeView {
public:
    vessa::RectTransform* Bg = nullptr;
    vessa::Figment* ProgressItemContainer = nullptr;  // its child images are the bar's items
    vessa::Inkline* TxtPercent = nullptr;
    vessa::Inkline* TxtLoading = nullptr;
    vessa::Figment* spine = nullptr;

    // A node of another kind binds as none; a list shorter than five fails at the first missing index.
    void InitializeView(BrindleUI::UIObject& view) override;
};

}  // namespace BrindleUIExport
