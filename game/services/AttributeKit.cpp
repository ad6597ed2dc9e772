/*
 * Works out a motorcycle's current ratings by joining two sources: the table row found by motor id
 * and the saved level that ArchiveKit holds for that motor and attribute. The rating getters share
 * GetMotorTable and Level. The other half builds a starting set of attribute records by walking
 * the MotorAttribute enumeration.
 */
#include "game/services/AttributeKit.h"

#include "engine/core/Debug.h"
#include "framework/table/TableHelper.h"
#include "game/services/ArchiveKit.h"

namespace Harrowdale {

const AttributeKit::TableMotorcycle& AttributeKit::GetMotorTable(int32_t motorId) {
    return BrindleTableTool::TableHelper::AllTables().FindTableMotorcycleById(motorId);
}

int32_t AttributeKit::Level(int32_t motorId, MotorAttribute type) {
    const MotorAttributeInfo* info = ArchiveKit::GetMotorAttributeInfo(motorId, type);
    // No saved record counts as level 0, so the getters then return the table's base value.
    return info ? info->level : 0;
}

int32_t AttributeKit::GetMaxSpeed(int32_t motorId) {
    const auto& row = GetMotorTable(motorId);
    // With TopSpeed 100, TopSpeedInc 5 and level 3 this gives 115; TopSpeedMax plays no part in
    // the sum.
    return row.TopSpeed + Level(motorId, MotorAttribute::MaxSpeed) * row.TopSpeedInc;
}
int32_t AttributeKit::GetAcceleration(int32_t motorId) {
    const auto& row = GetMotorTable(motorId);
    return row.Acceleration + Level(motorId, MotorAttribute::Acceleration) * row.AccelerationInc;
}
int32_t AttributeKit::GetHandling(int32_t motorId) {
    const auto& row = GetMotorTable(motorId);
    return row.Handling + Level(motorId, MotorAttribute::Handling) * row.HandlingInc;
}

void AttributeKit::ForEachByEnumMotorAttribute(const std::function<void(MotorAttribute)>& action) {
    for (MotorAttribute type : vessa::reflect::EnumValues<MotorAttribute>()) action(type);
}

std::vector<MotorAttributeInfo> AttributeKit::CreateAllMotorAttributeInfo() {
    std::vector<MotorAttributeInfo> list;
    ForEachByEnumMotorAttribute([&](MotorAttribute type) {
        vessa::Debug::Log("=== 枚举值 ====" + vessa::reflect::EnumName(type));
        // One record at level 0 per enumeration member, in enumeration order.
        list.push_back(CreateMotorAttribute(type));
    });
    return list;
}

}  // namespace Harrowdale
