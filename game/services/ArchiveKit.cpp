/*
 * Applies the game's rules to the save record: balances stay within range, ids are listed once,
 * and only unlocked motorcycles and riders can be selected. Methods change the record in memory
 * and then call Save, some only when asked. Unlocking a motorcycle also creates its attribute
 * levels, which the upgrade methods later look up. The daily refresh ties together the task list
 * and the sign-in day, and purchases wait in a queue beside a list of order ids already taken in.
 */
#include "game/services/ArchiveKit.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/services/AttributeKit.h"
#include "game/services/GameConfig.h"
#include "game/services/GameMessage.h"
#include "game/services/Timer.h"

namespace Harrowdale {
namespace {

// old + amount without wrap-around, clamped to 0 .. int max.
int32_t ClampedAdd(int32_t old, int32_t amount) {
    // The 64-bit sum lets the clamp see the true result: 30 - 50 becomes 0, and adding to a full
    // int balance leaves it at the maximum.
    int64_t sum = int64_t(old) + int64_t(amount);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void ArchiveKit::AddMoney(int32_t added, bool save) {
    auto& db = database();
    const int32_t old = db.money;
    db.money = ClampedAdd(old, added);
    // Announces the change that took effect, not the one requested: spending 50 from 30 reports
    // -30. Listeners run before the save but already see the new balance.
    BrindleEvent::EventKit::Publish(ArchiveMessage::OnMoneyChanged{std::string(), db.money - old});
    if (save) Save();
}

void ArchiveKit::AddPropSpeedUp(int32_t addNum) {
    auto& db = database();
    const int32_t old = db.propSpeedUp;
    db.propSpeedUp = ClampedAdd(old, addNum);
    // As with money, the reported number is the difference after clamping, so it can be smaller
    // than `addNum` or zero.
    BrindleEvent::EventKit::Publish(ArchiveMessage::OnPropSpeedUpChanged{db.propSpeedUp - old});
    Save();
}

void ArchiveKit::AddPropShield(int32_t addNum) {
    auto& db = database();
    const int32_t old = db.propShield;
    db.propShield = ClampedAdd(old, addNum);
    BrindleEvent::EventKit::Publish(ArchiveMessage::OnPropShieldChanged{db.propShield - old});
    Save();
}

// With `save` false the value changes only in memory and waits for a later Save; the volume
// setters work the same way.
void ArchiveKit::UpdateVibrationSwitch(bool switchOn, bool save) {
    database().vibrationSwitch = switchOn;
    if (save) Save();
}
void ArchiveKit::SetSfxVolume(float volume, bool save) {
    database().SfxVolume = volume;
    if (save) Save();
}
void ArchiveKit::SetBgmVolume(float volume, bool save) {
    database().BgmVolume = volume;
    if (save) Save();
}

void ArchiveKit::Updatelevel() {
    database().level += 1;
    Save();
}
void ArchiveKit::SetCurrentLevelId(int32_t levelId) {
    database().currentLevelId = levelId;
    Save();
}

bool ArchiveKit::IsMotorUnlock(int32_t motorId) { return Contains(database().unlockMotorIDList, motorId); }

// The early return keeps the id from being listed twice. AddMotorLevelInfo saves only when it adds
// an entry, so the final Save is needed when the levels already existed.
void ArchiveKit::UnlockMotor(int32_t motorId) {
    if (IsMotorUnlock(motorId)) return;
    database().unlockMotorIDList.push_back(motorId);
    AddMotorLevelInfo(motorId);
    Save();
}

// An existing entry is left alone, so calling this again never resets levels already bought.
void ArchiveKit::AddMotorLevelInfo(int32_t motorId) {
    auto& infos = database().motorlevelInfos;
    for (auto& info : infos)
        if (info.id == motorId) return;
    infos.push_back({motorId, AttributeKit::CreateAllMotorAttributeInfo()});
    Save();
}

// A locked motorcycle is ignored and the previous selection stays.
void ArchiveKit::SelectedMotor(int32_t motorId) {
    if (!IsMotorUnlock(motorId)) return;
    database().motor = motorId;
    Save();
}

int32_t ArchiveKit::GetMotorWatchedVideoTimes(int32_t motorId) {
    return GetWatchedVideoTimes(database().motorVideoUnlockInfos, motorId);
}
void ArchiveKit::AddMotorWatchedVideoTimes(int32_t motorId) {
    AddWatchedVideoTimes(database().motorVideoUnlockInfos, motorId);
}

bool ArchiveKit::IsUnlockDriver(int32_t driverId) { return Contains(database().unlockDriverIDList, driverId); }

void ArchiveKit::UnlockDriver(int32_t driverId) {
    if (IsUnlockDriver(driverId)) return;
    database().unlockDriverIDList.push_back(driverId);
    Save();
}

void ArchiveKit::SelectedDriver(int32_t driverId) {
    if (!IsUnlockDriver(driverId)) return;
    database().driver = driverId;
    Save();
}

int32_t ArchiveKit::GetDriverWatchedVideoTimes(int32_t driverId) {
    return GetWatchedVideoTimes(database().driverVideoUnlockInfos, driverId);
}
void ArchiveKit::addDriverWatchedVideoTimes(int32_t driverId) {
    AddWatchedVideoTimes(database().driverVideoUnlockInfos, driverId);
}

// Uses find instead of the index operator, so asking about an unseen id does not create an entry.
int32_t ArchiveKit::GetWatchedVideoTimes(const VideoInfos& infos, int32_t id) {
    auto it = infos.find(id);
    return it == infos.end() ? 0 : it->second.watchedTimes;
}

// The first view creates an entry at 0 and raises it to 1. `infos` has to be a map inside the save
// record, because Save writes that record and not the argument.
void ArchiveKit::AddWatchedVideoTimes(VideoInfos& infos, int32_t id) {
    auto it = infos.find(id);
    if (it == infos.end()) it = infos.emplace(id, VideoUnlockInfo{id, 0}).first;
    it->second.watchedTimes += 1;
    Save();
}

// The pointer leads into the record's own vector; adding a motorcycle entry may move the storage
// and leave it dangling.
std::vector<MotorAttributeInfo>* ArchiveKit::GetMotorAttributeInfoList(int32_t motorId) {
    for (auto& info : database().motorlevelInfos)
        if (info.id == motorId) return &info.attributeList;
    return nullptr;
}

// Null means either that the motorcycle has no level entry or that its list lacks this attribute.
MotorAttributeInfo* ArchiveKit::GetMotorAttributeInfo(int32_t motorId, MotorAttribute type) {
    auto* list = GetMotorAttributeInfoList(motorId);
    if (!list) return nullptr;
    for (auto& attribute : *list)
        if (attribute.type == type) return &attribute;
    return nullptr;
}

void ArchiveKit::UpgradeAttribute(int32_t motorId, MotorAttribute type) {
    MotorAttributeInfo* info = GetMotorAttributeInfo(motorId, type);
    if (!info) {
        vessa::Debug::LogWarning("升级失败, 未找到属性信息, motorId:" + std::to_string(motorId) +
                                 ", type:" + vessa::reflect::EnumName(type));
        return;
    }
    // Level 9 of 10 becomes 10 and level 10 stays there. A saved level above a lowered maximum is
    // brought down to it.
    info->level = std::min(info->level + 1, AttributeKit::GetMaxLevel(motorId));
    Save();
}

// Comparing with >= also treats a saved level above the current maximum as full. Without an entry
// the answer is false.
bool ArchiveKit::IsMaxAttributeLevel(int32_t motorId, MotorAttribute type) {
    MotorAttributeInfo* info = GetMotorAttributeInfo(motorId, type);
    return info && info->level >= AttributeKit::GetMaxLevel(motorId);
}

// Makes one uncompleted task with zero progress per row, in sheet order. The old list is replaced
// whole, so its progress is lost and pointers from GetTaskInfoById become invalid.
void ArchiveKit::CreateNewTaskList() {
    std::vector<TaskInfo> list;
    const auto& sheet = Brindle::Excel2Json::Export::detail::Sheet("Task", BrindleTableTool::TableHelper::AllTables().Task.get());
    for (const auto& row : sheet.Data) list.push_back({row.Id, 0.f, TaskState::Uncomplete});
    database().taskInfos = std::move(list);
    Save();
}

TaskInfo* ArchiveKit::GetTaskInfoById(int32_t taskId) {
    for (auto& task : database().taskInfos)
        if (task.id == taskId) return &task;
    return nullptr;
}

// Only progress and state are taken over; the id inside `taskInfo` is ignored. An unknown `taskId`
// changes no task.
void ArchiveKit::UpdateTaskInfo(int32_t taskId, const TaskInfo& taskInfo) {
    if (TaskInfo* stored = GetTaskInfoById(taskId)) {
        const float completeNum = taskInfo.completeNum;
        const TaskState state = taskInfo.state;
        stored->completeNum = completeNum;
        stored->state = state;
    }
    Save();
}

void ArchiveKit::AddSignDay(int32_t dayId) {
    auto& days = database().receiveSignDay;
    // A day must be listed once, because SetSignDay counts the entries and a duplicate would push
    // the sign-in day ahead.
    if (!Contains(days, dayId)) days.push_back(dayId);
    Save();
}

// The day follows from the claims, not the calendar: three claimed days give day 4, and it stays 4
// until that day is claimed too.
void ArchiveKit::SetSignDay() {
    database().signDay = static_cast<int32_t>(database().receiveSignDay.size()) + 1;
    Save();
}

ArchiveKit::SingState ArchiveKit::SignState(int32_t day) {
    // Tested first, so the current day reports CurrentSingDay even once it is in the received
    // list; it turns into ReceivedSing after the sign-in day moves on.
    if (day == signDay()) return SingState::CurrentSingDay;
    if (Contains(ReceiveSignDay(), day)) return SingState::ReceivedSing;
    return SingState::NotUnlockSing;
}

// The timer is initialized before its clock and calendar values are read. Nothing happens while
// the stored refresh time is still ahead.
void ArchiveKit::UpdateDailyData() {
    Timer::Initialize(nullptr, nullptr);
    auto& db = database();
    // The next refresh is the first 04:00 local time after now: today's when it is still ahead
    // (a start between midnight and 04:00), else tomorrow's. Tomorrow's alone would skip one
    // game day's refresh and sign-in day after a refresh seen before 04:00.
    const double offset = double(GameConfig::DAILY_TASK_START_OFFSET_SECOND);
    int64_t next = Timer::Today().AddSeconds(offset).ToUnixMilliseconds();
    // At 02:00 today's 04:00 is still ahead and is kept; at 10:00, or at 04:00 exactly, tomorrow's
    // is taken.
    if (next <= Timer::UnixTimeMilliseconds())
        next = Timer::NextDay().AddSeconds(offset).ToUnixMilliseconds();
    // Zero means no refresh has been scheduled yet. The first run creates tasks but leaves the
    // sign-in day as it is.
    if (db.TomorrowTimeStampMs == 0) {
        db.TomorrowTimeStampMs = next;
        CreateNewTaskList();
        Save();
        return;
    }
    if (Timer::UnixTimeMilliseconds() < db.TomorrowTimeStampMs) return;
    // The new time is counted from now, not from the old one, so a start after several missed days
    // makes one refresh instead of one per day.
    db.TomorrowTimeStampMs = next;
    vessa::Debug::Log("刷新每日数据=======");
    CreateNewTaskList();
    SetSignDay();
    Save();
}

// The list is optional in the record; an absent list and an empty one both mean nothing is
// pending.
bool ArchiveKit::HasUnShippingIAP() {
    const auto& list = database().UnShippingIAP;
    return list && !list->empty();
}

// New products go behind those waiting, and duplicates are kept, so the same product bought twice
// is queued twice.
void ArchiveKit::AddUnShippingIAP(const std::vector<std::string>& products) {
    auto& db = database();
    std::vector<std::string> list = db.UnShippingIAP ? *db.UnShippingIAP : std::vector<std::string>{};
    list.insert(list.end(), products.begin(), products.end());
    db.UnShippingIAP = std::move(list);
    Save();
}

std::string ArchiveKit::PeekUnShippingIAP() {
    const auto& list = database().UnShippingIAP;
    return list && !list->empty() ? list->front() : std::string();
}

// The removal is saved before the id is returned. An empty string means the queue had nothing to
// give.
std::string ArchiveKit::DequeueUnShippingIAP() {
    auto& list = database().UnShippingIAP;
    if (!list || list->empty()) return std::string();
    std::string id = list->front();
    list->erase(list->begin());
    Save();
    return id;
}

bool ArchiveKit::HasReceivedIAPOrder(const std::string& orderId) {
    const auto& list = database().ReceivedIAPOrders;
    return !orderId.empty() && list && std::find(list->begin(), list->end(), orderId) != list->end();
}

// Skipping empty and known ids keeps the list free of duplicates. The optional list must be
// created before it is dereferenced.
void ArchiveKit::AddReceivedIAPOrder(const std::string& orderId) {
    if (orderId.empty() || HasReceivedIAPOrder(orderId)) return;
    auto& db = database();
    if (!db.ReceivedIAPOrders) db.ReceivedIAPOrders.emplace();
    db.ReceivedIAPOrders->push_back(orderId);
    Save();
}

void ArchiveKit::SetReceiveShopGift(bool isReceive) {
    database().isReceiveShopGift = isReceive;
    Save();
}

// A missing value reads as "-1", and text that is not a number or is too large makes stoll throw,
// so both cases end in -1.
int64_t ArchiveKit::GetCloudArchiveLocalVersion(const std::string& userId) {
    const std::string text = vessa::PlayerPrefs::GetString(GetPlayerPrefKey_CloudArchiveLocalVersion(userId), "-1");
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace Harrowdale
