/*
 * Supplies the motorcycle half of a garage card: binding accepts only a TableMotorcycle row, and
 * the shared card code's questions about lock state, equipped id and watched videos are answered
 * from ArchiveKit's motorcycle entries, mostly by the bound row's id.
 */
#include "game/screens/GarageMotorItemMediator.h"

#include "TableTool/AllTables.h"
#include "engine/core/ComponentRegistration.h"
#include "game/services/ArchiveKit.h"

namespace Harrowdale {

void GarageMotorItemMediator::UpdateContent(int, vessa::reflect::Dynamic* data) {
    Bind<Brindle::Excel2Json::Export::TableMotorcycle>(data, GarageCardType::MotorCycle);
}
bool GarageMotorItemMediator::IsUnlock() { return ArchiveKit::IsMotorUnlock(itemData.id); }
int32_t GarageMotorItemMediator::GetArchiveCardId() { return ArchiveKit::motor(); }
int32_t GarageMotorItemMediator::GetWatchVideoTimes() { return ArchiveKit::GetMotorWatchedVideoTimes(itemData.id); }
void GarageMotorItemMediator::AddWatchVideoTimes() { ArchiveKit::AddMotorWatchedVideoTimes(itemData.id); }

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::GarageMotorItemMediator, "Harrowdale.GarageMotorItemMediator")
