/*
 * Defines what a new player's record holds and registers version 1001, so that the archive can
 * create and read it. The registrations at the end run during static initialisation and give the
 * record types and the binding their lookup names; the binding's name must equal the runtime's
 * BindingTypeName.
 */
#include "game/services/archive/ArchiveVer1001.h"

#include "game/services/AttributeKit.h"
#include "game/services/archive/Archive.h"

namespace BrindleArchive {

std::shared_ptr<ArchiveVer1001> ArchiveVer1001Creator::CreateArchive() {
    auto record = std::make_shared<ArchiveVer1001>();
    record->propShield = 0;
    record->propSpeedUp = 0;
    record->soundVolume = 1.f;
    record->vibrationSwitch = true;
    record->motor = 1;
    record->driver = 1;
    record->money = 0;
    record->level = 1;
    record->currentLevelId = 1;
    record->unlockMotorIDList.push_back(1);
    record->unlockDriverIDList.push_back(1);
    // Motor 1 is unlocked above, so it gets a level entry under the same id.
    record->motorlevelInfos.push_back({1, Harrowdale::AttributeKit::CreateAllMotorAttributeInfo()});
    return record;
}

// No upgrade step is passed, so this version's Updater stays empty.
Binding::Binding() { Register<ArchiveVer1001, ArchiveVer1001Creator>(1001); }

// Throws when the current record is missing or of another type, so callers need no null check.
ArchiveVer1001& Archive::Data() {
    auto data = DataAs<ArchiveVer1001>();
    if (!data) throw std::runtime_error("存档数据不是 ArchiveVer1001");
    return *data;
}

}  // namespace BrindleArchive

namespace {
[[maybe_unused]] const bool g_records = [] {
    using namespace vessa;
    json::RegisterJsonHooks<BrindleArchive::ArchiveData>(reflect::RegisterType<BrindleArchive::ArchiveData>("BrindleArchive.ArchiveData"));
    json::RegisterJsonHooks<BrindleArchive::ArchiveVer1001>(
        reflect::RegisterType<BrindleArchive::ArchiveVer1001>("BrindleArchive.ArchiveVer1001"));
    return true;
}();
}  // namespace
VESSA_TYPE(BrindleArchive::Binding, "BrindleArchive.Binding")
