/*
 * Supplies the rider half of a garage card: binding accepts only a TableDriver row, and the shared
 * card code's questions about lock state, equipped id and watched videos are answered from
 * ArchiveKit's rider entries, mostly by the bound row's id.
 */
#include "game/screens/GarageDriverItemMediator.h"

#include "TableTool/AllTables.h"
#include "engine/core/ComponentRegistration.h"
#include "game/services/ArchiveKit.h"

namespace Harrowdale {

void GarageDriverItemMediator::UpdateContent(int, vessa::reflect::Dynamic* data) {
    Bind<Brindle::Excel2Json::Export::TableDriver>(data, GarageCardType::Driver);
}
bool GarageDriverItemMediator::IsUnlock() { return ArchiveKit::IsUnlockDriver(itemData.id); }
int32_t GarageDriverItemMediator::GetArchiveCardId() { return ArchiveKit::driver(); }
int32_t GarageDriverItemMediator::GetWatchVideoTimes() { return ArchiveKit::GetDriverWatchedVideoTimes(itemData.id); }
void GarageDriverItemMediator::AddWatchVideoTimes() { ArchiveKit::addDriverWatchedVideoTimes(itemData.id); }

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::GarageDriverItemMediator, "Harrowdale.GarageDriverItemMediator")
