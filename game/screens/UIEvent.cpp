/*
 * Reports a screen action with only the fields that are set, starting from an empty shared item so
 * earlier keys do not carry over.
 */
#include "game/screens/UIEvent.h"

#include "game/services/TrackEventManager.h"

namespace Harrowdale {

void UIEvent::Send(const UIEvent& value) {
    item = Ostra::KVItems();
    if (value.scene) item.Add("scene", *value.scene);
    if (value.ue_action) item.Add("ue_action", *value.ue_action);
    if (value.ue_click) item.Add("ue_click", *value.ue_click);
    Mossgate::SDKExtension::Report(Mossgate::ZT_Event::ue, item);
}

}  // namespace Harrowdale
