/*
 * Turns a tap on the race's shield button into a spent shield and an OpenShield event. Start only
 * wires the tap, so the count first appears when UpdateUI is called from elsewhere. OnClick takes
 * the shield from ArchiveKit, redraws, then publishes; opening the shield is left to the event's
 * listeners.
 */
#include "game/screens/ShieldPropItem.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/RefJson.h"
#include "framework/event/EventKit.h"
#include "game/screens/CanvasGroupExtension.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameMessage.h"

namespace Project_Assets::Scripts::UI::Component {

using Harrowdale::ArchiveKit;

void ShieldPropItem::Start() {
    if (!shieldButton) return;
    vessa::Ref<ShieldPropItem> self(this);
    shieldButton->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void ShieldPropItem::UpdateUI() {
    int32_t count = ArchiveKit::propShield();
    if (propNum) propNum->SetText(std::to_string(count));
    if (shieldPropCanvasGroup) Harrowdale::CanvasGroupExtension::SetValid(*shieldPropCanvasGroup, count > 0);
}

void ShieldPropItem::OnClick() {
    // Checked here as well as in UpdateUI, because OnClick is public and the drawn count may be
    // older than the saved one.
    if (ArchiveKit::propShield() <= 0) return;
    Harrowdale::Blackboard* board = Harrowdale::App::Blackboard();
    if (board && board->currenShieldState == ::ShieldState::Activing) return;
    ArchiveKit::AddPropShield(-1);
    UpdateUI();
    BrindleEvent::EventKit::Publish(Harrowdale::GameMessage::OpenShield{});
}

}  // namespace Project_Assets::Scripts::UI::Component

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::ShieldPropItem, "Project_Assets.Scripts.UI.Component.ShieldPropItem",
                (shieldButton, propNum, shieldPropCanvasGroup))
