/*
 * Offers static, stateless lookups, so callers pass a motor id each time and nothing is cached
 * between calls. The inline getters read one column of the row that GetMotorTable finds, and
 * ignore the saved level. The getters defined out of line also consult the archive through Level,
 * so their results change as the player upgrades.
 */
#pragma once
// A motorcycle's top speed, acceleration and handling: the table's base plus the saved level times
// the table's increment; maxima and upgrade prices from the same row.
#include <functional>
#include <vector>

#include "TableTool/AllTables.h"
#include "game/services/archive/ArchiveVer1001.h"

namespace Harrowdale {

class AttributeKit {
public:
    using TableMotorcycle = Brindle::Excel2Json::Export::TableMotorcycle;
    // Returns a reference to the row rather than a copy.
    static const TableMotorcycle& GetMotorTable(int32_t motorId);
    static int32_t GetMaxSpeed(int32_t motorId);
    static int32_t GetAcceleration(int32_t motorId);
    static int32_t GetHandling(int32_t motorId);
    static int32_t GetMaxTopSpeed(int32_t motorId) { return GetMotorTable(motorId).TopSpeedMax; }
    static int32_t GetMaxAcceleration(int32_t motorId) { return GetMotorTable(motorId).AccelerationMax; }
    static int32_t GetMaxHandling(int32_t motorId) { return GetMotorTable(motorId).HandlingMax; }
    static int32_t GetTopSpeedIncrease(int32_t motorId) { return GetMotorTable(motorId).TopSpeedInc; }
    static int32_t GetAccelerationIncrease(int32_t motorId) { return GetMotorTable(motorId).AccelerationInc; }
    static int32_t GetHandlingIncrease(int32_t motorId) { return GetMotorTable(motorId).HandlingInc; }
    // Depends on the motorcycle alone: the same price applies whatever the attribute or its
    // current level.
    static int32_t GetMotorAttributeUpgradeMoney(int32_t motorId) { return GetMotorTable(motorId).UpgradeMoney; }
    static int32_t GetMaxLevel(int32_t motorId) { return GetMotorTable(motorId).MaxLevel; }
    static float GetAccelerationNitrogen(int32_t motorId) { return GetMotorTable(motorId).AccelerationNitrogen; }

    // Builds a record without storing it; putting it in the archive is up to the caller.
    static MotorAttributeInfo CreateMotorAttribute(MotorAttribute type) { return {type, 0}; }
    static void ForEachByEnumMotorAttribute(const std::function<void(MotorAttribute)>& action);
    static std::vector<MotorAttributeInfo> CreateAllMotorAttributeInfo();

private:
    static int32_t Level(int32_t motorId, MotorAttribute type);
};

}  // namespace Harrowdale
