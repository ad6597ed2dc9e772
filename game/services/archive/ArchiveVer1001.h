#pragma once
// The game's save record, version 1001, its creator and the binding that registers it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/archive/BaseBinding.h"

namespace Harrowdale {

enum class MotorAttribute : int32_t { MaxSpeed = 0, Acceleration = 1, Handling = 2 };
enum class TaskState : int32_t { Uncomplete = 0, CanReceive = 1, Complete = 2 };

struct VideoUnlockInfo {
    int32_t id = 0;
    int32_t watchedTimes = 0;
};
struct MotorAttributeInfo {
    MotorAttribute type = MotorAttribute::MaxSpeed;
    int32_t level = 0;
};
struct MotorLevelInfo {
    int32_t id = 0;
    std::vector<MotorAttributeInfo> attributeList;  // one per attribute, in value order
};
struct TaskInfo {
    int32_t id = 0;            // a row of sheet Task
    float completeNum = 0;     // progress so far
    TaskState state = TaskState::Uncomplete;
};

}  // namespace Harrowdale

namespace BrindleArchive {

class ArchiveVer1001 : public ArchiveData {
public:
    int32_t propShield = 0;
    int32_t propSpeedUp = 0;
    float soundVolume = 0;
    bool vibrationSwitch = false;
    int32_t money = 0;
    int32_t level = 0;
    float SfxVolume = 1;
    float BgmVolume = 1;
    std::vector<int32_t> unlockMotorIDList;
    std::vector<int32_t> unlockDriverIDList;
    int32_t motor = 0;
    int32_t driver = 0;
    std::map<int32_t, Harrowdale::VideoUnlockInfo> motorVideoUnlockInfos;
    std::map<int32_t, Harrowdale::VideoUnlockInfo> driverVideoUnlockInfos;
    int32_t currentLevelId = 1;
    std::vector<Harrowdale::MotorLevelInfo> motorlevelInfos;
    std::vector<Harrowdale::TaskInfo> taskInfos;
    std::vector<int32_t> receiveSignDay;
    int32_t signDay = 1;
    int64_t startSingTimeStamp = 0;
    int64_t TomorrowTimeStampMs = 0;  // Unix ms of the next daily refresh; 0: never refreshed
    std::optional<std::vector<std::string>> UnShippingIAP;  // paid, not yet delivered, oldest first
    bool isReceiveShopGift = false;
    int32_t propLevel = 0;
    // Store order ids of the paid products taken in (delivered or pending): saved with the
    // delivery itself, so an order the store reports again is recognised.
    std::optional<std::vector<std::string>> ReceivedIAPOrders;
};

class ArchiveVer1001Creator : public ICreateArchive<ArchiveVer1001> {
public:
    std::shared_ptr<ArchiveVer1001> CreateArchive() override;
};

class Binding : public BaseBinding {
public:
    Binding();
};

}  // namespace BrindleArchive

VESSA_ENUM(Harrowdale::MotorAttribute, "Harrowdale.MotorAttribute", (MaxSpeed, Acceleration, Handling))
VESSA_ENUM(Harrowdale::TaskState, "Harrowdale.TaskState", (Uncomplete, CanReceive, Complete))
VESSA_FIELDS(Harrowdale::VideoUnlockInfo, (id, watchedTimes))
VESSA_FIELDS(Harrowdale::MotorAttributeInfo, (type, level))
VESSA_FIELDS(Harrowdale::MotorLevelInfo, (id, attributeList))
VESSA_FIELDS(Harrowdale::TaskInfo, (id, completeNum, state))
VESSA_FIELDS_BASE(BrindleArchive::ArchiveVer1001, BrindleArchive::ArchiveData,
                  (propShield, propSpeedUp, soundVolume, vibrationSwitch, money, level, SfxVolume, BgmVolume,
                   unlockMotorIDList, unlockDriverIDList, motor, driver, motorVideoUnlockInfos, driverVideoUnlockInfos,
                   currentLevelId, motorlevelInfos, taskInfos, receiveSignDay, signDay, startSingTimeStamp,
                   TomorrowTimeStampMs, UnShippingIAP, isReceiveShopGift, propLevel, ReceivedIAPOrders))
