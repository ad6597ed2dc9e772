#pragma once
// The in-race shield button: shows the saved shield count, and spends one shield to open the
// player's shield unless it is already activating.
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Inkline.h"

namespace Project_Assets::Scripts::UI::Component {

class ShieldPropItem : public vessa::Behaviour {
public:
    vessa::Ref<vessa::Button> shieldButton;
    vessa::Ref<vessa::Inkline> propNum;
    vessa::Ref<vessa::CanvasGroup> shieldPropCanvasGroup;

    void Start() override;
    // The count, and the button visible and clickable only with a shield to spend.
    void UpdateUI();
    void OnClick();
};

}  // namespace Project_Assets::Scripts::UI::Component
