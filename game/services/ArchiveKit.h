/*
 * Gives static access to one shared save record, so no instance is created and callers see each
 * other's changes at once. Simple getters read the record directly, while the changing methods
 * keep its rules and write it out. Lookups that return pointers or references expose the live
 * record: edits through them bypass those rules and stay in memory until Save is called.
 */
#pragma once
// The rules over the save record; its only reader and writer. Changes of money and props are
// announced through ArchiveMessage.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/services/archive/Archive.h"
#include "game/services/archive/ArchiveVer1001.h"

namespace Harrowdale {

class ArchiveKit {
public:
    // SignState returns only the first three values; AdReceiveSing does not come from it.
    enum class SingState : int32_t { CurrentSingDay = 0, NotUnlockSing = 1, ReceivedSing = 2, AdReceiveSing = 3 };
    static constexpr const char* CLOUD_ARCHIVE_KEY = "user_data";

    using VideoInfos = std::map<int32_t, VideoUnlockInfo>;

    // Returns the live record by reference, not a copy; a change made through it needs a Save to
    // be written.
    static BrindleArchive::ArchiveVer1001& database() { return BrindleArchive::Archive::Data(); }
    static void Save() { BrindleArchive::Archive::Save(); }

    // Money and props.
    static int32_t money() { return database().money; }
    // A negative amount spends. The balance stops at 0 without reporting a failure, so check
    // IsMoneyEnough or compare the price before spending.
    static void AddMoney(int32_t added, bool save);
    static bool IsMoneyEnough(int32_t cost) { return money() >= cost; }
    static int32_t propSpeedUp() { return database().propSpeedUp; }
    // Takes negative amounts too, to use up props, and stops at 0. Unlike AddMoney it saves
    // without being asked.
    static void AddPropSpeedUp(int32_t addNum);
    static int32_t propShield() { return database().propShield; }
    static void AddPropShield(int32_t addNum);

    // Settings.
    static bool vibrationSwitch() { return database().vibrationSwitch; }
    static void UpdateVibrationSwitch(bool switchOn, bool save);
    static float SfxVolume() { return database().SfxVolume; }
    static void SetSfxVolume(float volume, bool save);
    static float BgmVolume() { return database().BgmVolume; }
    static void SetBgmVolume(float volume, bool save);

    // Level counters.
    static int32_t level() { return database().level; }
    static void Updatelevel();
    static int32_t currentLevelId() { return database().currentLevelId; }
    static void SetCurrentLevelId(int32_t levelId);

    // Motorcycles and riders.
    static bool IsMotorUnlock(int32_t motorId);
    static int32_t motor() { return database().motor; }
    // Does not select the motorcycle; SelectedMotor has to follow, and it works only after this
    // call.
    static void UnlockMotor(int32_t motorId);
    // Adds starting attribute levels for a motorcycle that has none; UnlockMotor calls it for new
    // unlocks.
    static void AddMotorLevelInfo(int32_t motorId);
    static void SelectedMotor(int32_t motorId);
    static int32_t GetMotorWatchedVideoTimes(int32_t motorId);
    static void AddMotorWatchedVideoTimes(int32_t motorId);
    static bool IsUnlockDriver(int32_t driverId);
    static int32_t driver() { return database().driver; }
    static void UnlockDriver(int32_t driverId);
    // Ignored unless the rider is unlocked, so UnlockDriver comes first.
    static void SelectedDriver(int32_t driverId);
    static int32_t GetDriverWatchedVideoTimes(int32_t driverId);
    static void addDriverWatchedVideoTimes(int32_t driverId);
    static int32_t GetWatchedVideoTimes(const VideoInfos& infos, int32_t id);
    // Shared by motorcycles and riders; the two keep separate maps, so equal ids do not mix their
    // counts.
    static void AddWatchedVideoTimes(VideoInfos& infos, int32_t id);

    // Attribute levels.
    static std::vector<MotorAttributeInfo>* GetMotorAttributeInfoList(int32_t motorId);
    // Null when nothing is saved for the pair, so test the result before use.
    static MotorAttributeInfo* GetMotorAttributeInfo(int32_t motorId, MotorAttribute type);
    // Raises the level by one and charges nothing; the caller takes the coins.
    static void UpgradeAttribute(int32_t motorId, MotorAttribute type);
    static bool IsMaxAttributeLevel(int32_t motorId, MotorAttribute type);

    // Daily tasks.
    static void CreateNewTaskList();
    // Null for an unknown id. The pointer is valid only until the task list is created anew.
    static TaskInfo* GetTaskInfoById(int32_t taskId);
    static void UpdateTaskInfo(int32_t taskId, const TaskInfo& taskInfo);

    // Sign-in.
    static const std::vector<int32_t>& ReceiveSignDay() { return database().receiveSignDay; }
    static int32_t signDay() { return database().signDay; }
    static void AddSignDay(int32_t dayId);
    // Recomputes the day from the claimed days, so repeated calls without a new claim give the
    // same result.
    static void SetSignDay();
    static SingState SignState(int32_t day);

    // The daily refresh (at 04:00 local time): new task list and the next sign-in day.
    static void UpdateDailyData();

    // Pending purchases, oldest first.
    static bool HasUnShippingIAP();
    static void AddUnShippingIAP(const std::vector<std::string>& products);
    // Reads the oldest product and leaves it queued, so it can be handled before
    // DequeueUnShippingIAP removes it.
    static std::string PeekUnShippingIAP();
    static std::string DequeueUnShippingIAP();
    // Whether the store order has been taken in before (an empty id never has).
    static bool HasReceivedIAPOrder(const std::string& orderId);
    // Record an order once it is taken in, so HasReceivedIAPOrder recognizes it if it comes again.
    static void AddReceivedIAPOrder(const std::string& orderId);

    // Gift pack.
    static bool isReceiveShopGift() { return database().isReceiveShopGift; }
    static void SetReceiveShopGift(bool isReceive);

    // Cloud-archive version.
    static std::string GetPlayerPrefKey_CloudArchiveLocalVersion(const std::string& user) {
        // Each user has a separate key: user "42" gives "##cloud_version_42".
        return "##cloud_version_" + user;
    }
    // Returns -1 when no readable version is stored for the user.
    static int64_t GetCloudArchiveLocalVersion(const std::string& userId);
};

}  // namespace Harrowdale

// Gives the enum its reflected names, in the order of its values.
VESSA_ENUM(Harrowdale::ArchiveKit::SingState, "Harrowdale.ArchiveKit.SingState",
           (CurrentSingDay, NotUnlockSing, ReceivedSing, AdReceiveSing))
