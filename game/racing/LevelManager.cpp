/*
 * Builds a race from a level number, ranks its racers on each update while it runs, and settles it
 * at the end. InitializeLevel replaces the computer riders and raises the level-generate event;
 * LevelStart moves a waiting race on; Update works only in Gaming, ranking first and then
 * balancing the computer riders against the player. The shared state is currentLevelState, the
 * racer list that ranking reorders, and a separate rider list that keeps creation order. Rewards
 * are loaded while building and read in OnLevelWinEnd, so a race must be built before it can be
 * settled.
 */
#include "game/racing/LevelManager.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/StableSort.h"
#include "engine/core/Random.h"
#include "engine/core/RefJson.h"
#include "engine/spline/SplineFollower.h"
#include "game/racing/racers/AICharacterController.h"
#include "game/racing/racers/BaseCharacterController.h"
#include "game/racing/data/GlobalConfigSO.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/racing/RaceEvents.h"
#include "game/racing/ResLoader.h"
#include "game/racing/track/RouteHandler.h"
#include "game/screens/GameStartMessage.h"
#include "game/screens/SettlementPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIPanelType.h"
#include "game/services/GameMessage.h"
#include "game/services/TrackEventManager.h"

using Project_Assets::Scripts::Global::AICarDegree;
using Project_Assets::Scripts::Global::ResLoader;
using Harrowdale::UI::SettlementPanelMediator;

int LevelManager::GetRank(const BaseCharacterController* racer) const {
    // Without this check a null racer would match the first reference whose racer is gone and get
    // a real place.
    if (!racer) return -1;
    for (size_t i = 0; i < allBaseCharacterControllerArray.size(); ++i)
        if (allBaseCharacterControllerArray[i].get() == racer) return static_cast<int>(i) + 1;
    return -1;
}

LevelManager::BaseCharacterController* LevelManager::GetCharacterControllerByRank(int rank) const {
    // Checked before the subtraction below, since rank 0 would index at -1. A valid rank can still
    // give nullptr when that racer has gone since the last sort.
    if (rank <= 0 || rank > static_cast<int>(allBaseCharacterControllerArray.size())) return nullptr;
    return allBaseCharacterControllerArray[rank - 1].get();
}

void LevelManager::SetCurrentSlowerAiCar(AICharacterController* c) { currentSlowerAiCar = c; }
void LevelManager::SetCurrentfastAiCar(AICharacterController* c) { currentfastAiCar = c; }

void LevelManager::Awake() {
    SingletonMono<LevelManager>::Awake();
    // The base Awake may leave this object marked for destruction; its event hubs then stay unset.
    if (IsDestroying()) return;
    levelGenerateEvent = GetComponent<LevelGenerateEvent>();
    launchLevelEvent = GetComponent<LaunchLevelEvent>();
}

void LevelManager::Start() { EventOperation.Register(*this); }

void LevelManager::OnDestroy() { EventOperation.Release(); }

std::vector<BrindleEvent::ProxyPtr> LevelManager::eventProxies() {
    return {BrindleEvent::Proxy<Harrowdale::GameStartMessage>([](const Harrowdale::GameStartMessage&) {
        // The instance is looked up on delivery instead of being captured, so a message that
        // arrives when there is none does nothing.
        if (LevelManager* manager = Instance()) manager->LevelStart();
    })};
}

// ---- building a race -------------------------------------------------------------------------

void LevelManager::InitializeLevel(int32_t levelId) {
    // The player's racer is only emptied and stays for the next race, while the computer riders
    // below are emptied and then destroyed with their objects.
    if (MainCharacterController* player = mainCharacterController.get()) player->ClearCharacterAndVehicle();
    for (const auto& ref : aiCharacterControllerArray)
        if (AICharacterController* rider = ref.get()) {
            rider->ClearCharacterAndVehicle();
            vessa::Object::Destroy(&rider->figment());
        }
    aiCharacterControllerArray = {};

    // Levels wrap around 101 missions: level 5 gives mission 6, level 100 gives 101, and level 101
    // starts again at 1.
    int32_t missionId = MissionIdOf(levelId);
    const auto* missions = missionListDetails.get();
    MissionDetailsSO* mission = missions ? missions->Find(missionId) : nullptr;
    if (mission) {
        currentMissionDetails = mission;
    } else if (currentMissionDetails) {
        vessa::Debug::LogWarning("no mission " + std::to_string(missionId) + " for level " + std::to_string(levelId) +
                                 "; the previous mission stays");
    } else {
        // Reached only when no earlier race left a mission to fall back on; otherwise the missing
        // id costs a warning and the old mission is used again.
        throw std::runtime_error("no mission " + std::to_string(missionId) + " for level " + std::to_string(levelId) +
                                 " and none chosen before");
    }
    firstRewards = currentMissionDetails->FirstReward;
    secondRewards = currentMissionDetails->SecondReward;
    thirdAndLaterRewards = currentMissionDetails->ThirdAndLaterReward;
    missionAiCarConfigArray = currentMissionDetails->MissionAiCarConfigs;

    totalCreateAiCarNumber = 0;
    remainSelectedAiCharacterList.clear();
    // Refilled for each race because PickAiCharacterDetails erases what it hands out, which keeps
    // one roster slot from being used twice in a race.
    for (const auto& entry : canBeSelectedAiCharacterArray) remainSelectedAiCharacterList.push_back(entry.get());
    allBaseCharacterControllerArray = {};
    aiCharacterControllerArray = {};

    // The full sum must stand before the first pick: PickAiCharacterDetails compares it with the
    // remaining roster and counts it down. Rows of 2 and 3 riders start it at 5.
    for (const auto& row : missionAiCarConfigArray) totalCreateAiCarNumber += row.aiCarValue;
    const vessa::Template* prefab = aiCharacterPrefab.get();
    if (totalCreateAiCarNumber > 0 && !prefab) throw std::runtime_error("level manager has no computer rider template");
    for (const auto& row : missionAiCarConfigArray) {
        for (int32_t i = 0; i < row.aiCarValue; ++i) {
            vessa::Figment* object = vessa::Instantiate(*prefab);
            // The index restarts with each row, so two rows of the same degree produce equal
            // names; don't look riders up by name.
            object->SetName("aiCharacter_" + vessa::reflect::EnumName(row.aiCarDegree) + "_" +
                            std::to_string(i));
            auto* rider = object->GetComponent<AICharacterController>();
            if (!rider) throw std::runtime_error("computer rider template carries no AICharacterController");
            AICharacterDetailsSO* details = PickAiCharacterDetails();
            // Null means the roster is too short or the drawn slot holds no asset; either way the
            // build stops here with the riders created so far still in place.
            if (!details)
                throw std::runtime_error("mission " + std::to_string(currentMissionDetails->MissionId) + " asks for " +
                                         "more computer riders than the roster of " +
                                         std::to_string(canBeSelectedAiCharacterArray.size()) + " holds");
            rider->SetAiCharacterDetails(details, row.aiCarDegree);
            // Each rider goes into both lists: this one is reordered by RankRacers, the other is
            // not.
            allBaseCharacterControllerArray.emplace_back(rider);
            aiCharacterControllerArray.emplace_back(rider);
        }
    }
    // Raised last, so that listeners find the mission, the rewards and all computer riders in
    // place.
    if (LevelGenerateEvent* hub = levelGenerateEvent.get()) hub->CallLevelGenerateEvent();
}

AICharacterDetailsSO* LevelManager::PickAiCharacterDetails() {
    vessa::Debug::Log([&] { return "选择的ai配置1111  " + std::to_string(totalCreateAiCarNumber) + "  " +
                      std::to_string(remainSelectedAiCharacterList.size()); });
    // The draw below is bounded by the number of riders still to create, not by the list size, so
    // the list must be at least that long for the index to be valid. The empty case is tested
    // separately because a count of 0 would pass the size comparison.
    if (remainSelectedAiCharacterList.empty() ||
        static_cast<int32_t>(remainSelectedAiCharacterList.size()) < totalCreateAiCarNumber)
        return nullptr;
    int index = vessa::Random::Range(0, totalCreateAiCarNumber);
    AICharacterDetailsSO* entry = remainSelectedAiCharacterList[static_cast<size_t>(index)];
    vessa::Debug::Log([&] { return "选择的ai配置  " + std::string(entry ? entry->name() : "null") + "  " + std::to_string(index); });
    remainSelectedAiCharacterList.erase(remainSelectedAiCharacterList.begin() + index);
    // Falls together with the erased entry, so a roster that was long enough for the first pick
    // stays long enough for the rest.
    --totalCreateAiCarNumber;
    return entry;
}

// ---- start, race, finish ---------------------------------------------------------------------

void LevelManager::LevelStart() {
    // A start message in any other state is ignored, so a repeated one cannot restart a race.
    if (currentLevelState != LevelState::WaitStart) return;
    // Switched before publishing, so handlers of GameStart already read Start.
    SwitchLevelState(LevelState::Start);
    BrindleEvent::EventKit::Publish(Harrowdale::GameMessage::GameStart{});
    if (LaunchLevelEvent* hub = launchLevelEvent.get()) hub->CallLaunchLevelEvent();
}

void LevelManager::Update() {
    if (currentLevelState != LevelState::Gaming) return;
    RankRacers();
    // BalanceComputerRiders takes front() of this list, which must not be empty.
    if (!aiCharacterControllerArray.empty()) BalanceComputerRiders();
}

// Collects the living racers as plain pointers, sorts those, then writes them back with places
// from 1. Racers at 0.3, 0.8 and 0.5 get places 3, 1 and 2. The buffer is a member so that its
// storage is reused between updates.
void LevelManager::RankRacers() {
    // A stable sort keeps racers of equal percent in their previous order, frame after frame.
    sortBuffer_.clear();
    for (const auto& ref : allBaseCharacterControllerArray)
        if (BaseCharacterController* racer = ref.get()) sortBuffer_.push_back(racer);
    vessa::StableSortInPlace(sortBuffer_.begin(), sortBuffer_.end(),
                             [](BaseCharacterController* a, BaseCharacterController* b) { return a->CompareTo(*b) < 0; });
    allBaseCharacterControllerArray.resize(sortBuffer_.size());
    for (size_t i = 0; i < sortBuffer_.size(); ++i) {
        // Mostly the racers keep their places: a place keeps its reference then.
        allBaseCharacterControllerArray[i] = sortBuffer_[i];
        // Called for every racer on each pass, even when the place is unchanged. The entries after
        // i are not rewritten yet, so an override should use the rank it is given and not ask
        // GetRank about others.
        sortBuffer_[i]->UpdateCurrentRank(static_cast<int32_t>(i) + 1);
    }
}

// Finds the last computer rider and compares it with the player. When even that rider is too far
// ahead, all riders are slowed to a share of the player's values until the gap closes.
void LevelManager::BalanceComputerRiders() {
    auto percentOf = [](const BaseCharacterController* r) {
        return r && r->ActiveFollower() ? r->ActiveFollower()->GetPercent() : 0.0;
    };
    AICharacterController* first = aiCharacterControllerArray.front().get();
    double slowest = percentOf(first);
    // Found by pointer; the kept reference changes only when another rider is the last one.
    AICharacterController* slower = nullptr;
    for (const auto& ref : aiCharacterControllerArray) {
        AICharacterController* rider = ref.get();
        if (!rider) continue;
        double p = percentOf(rider);
        // Equality lets the first rider match its own starting value; on a tie the later rider in
        // the list wins.
        if (p <= slowest) {
            slowest = p;
            slower = rider;
            currentSlowerAiCarPercent = p;
        }
    }
    if (!slower) currentSlowerAiCar.Reset();
    else currentSlowerAiCar = slower;
    MainCharacterController* player = mainCharacterController.get();
    if (!player) return;
    // Positive only while the player trails every computer rider: last rider at 0.55 and player at
    // 0.20 give 0.35. With the player ahead it is negative, and with no last rider it is 0.
    double lead = currentSlowerAiCar ? currentSlowerAiCarPercent - percentOf(player) : 0.0;
    const GlobalConfigSO& tuning = ResLoader::Config();
    // The flag makes each branch run once per crossing, not on every update. The separate recover
    // threshold lets a gap between the two values leave the current mode alone.
    if (lead > tuning.allAiCarSlowerThreshold_PlayerToLastAiCarDisPercent && !isAiCarSlowDownState) {
        vessa::Debug::Log("Ai:当玩家与最后一辆AI赛车距离超过30%时 ");
        isAiCarSlowDownState = true;
        for (const auto& ref : aiCharacterControllerArray) {
            AICharacterController* rider = ref.get();
            if (!rider) continue;
            // Taken from the player's values at the moment of crossing; later changes to the
            // player's speed are not followed while the slow-down lasts.
            float speed = player->currentMaxSpeed * tuning.allAiCarMaxSpeed_ToPlayerMaxSpeedPercent;
            rider->SetFollowSpeed(speed, true, true, true);
            rider->ModifyMaxCurrentMaxSpeed(speed);
            rider->currentAcceleration = player->currentAcceleration * tuning.allAiCarAcceleration_ToPlayerAccelerationPercent;
        }
    } else if (lead <= tuning.allAiCarRecoverThreshold_PlayerToLastAiCarDisPercent && isAiCarSlowDownState) {
        vessa::Debug::Log("Ai:当玩家与最后一辆AI赛车小于30%时 ");
        isAiCarSlowDownState = false;
        for (const auto& ref : aiCharacterControllerArray)
            if (AICharacterController* rider = ref.get()) {
                rider->RecoverOriginMaxSpeedAndAcceleration();
                rider->SetFollowSpeeToMaxSpeed();
            }
    }
}

void LevelManager::OnLevelWinEnd() {
    Mossgate::LevelEvent::Send(Mossgate::LevelEvent::ConditionType::win);
    // The place comes from the last RankRacers pass; without a player it is -1.
    int32_t place = mainCharacterController ? mainCharacterController->currentRank : -1;
    SettlementPanelMediator::OpenModel model;
    // Throws when the place has no reward, and then neither the panel opens nor the state becomes
    // End.
    model.moneyReward = GetRewardRank(place);
    model.rank = place;
    UIManagerExtensions::OpenPanel<SettlementPanelMediator>(Harrowdale::UI::UIPanelType::SettlementPanel,
                                                                           model);
    SwitchLevelState(LevelState::End);
}

int32_t LevelManager::GetRewardRank(int32_t rank) const {
    // Every rank other than 1 and 2 uses the third list, including -1. Only the first entry of the
    // chosen list counts.
    const std::vector<MissionReward>& rewards = rank == 1 ? firstRewards : rank == 2 ? secondRewards : thirdAndLaterRewards;
    if (rewards.empty()) {
        int32_t mission = currentMissionDetails ? currentMissionDetails->MissionId : 0;
        throw std::runtime_error("mission " + std::to_string(mission) + " has no reward for place " + std::to_string(rank));
    }
    return rewards.front().rewardValue;
}

void LevelManager::ClearMainCharacter() {
    if (MainCharacterController* player = mainCharacterController.get()) player->ClearCharacterAndVehicle();
}

// Moves every racer with a follower to 95% of the route, not just the player; being level, they
// keep their order in the next sort.
void LevelManager::TestWin() {
    for (const auto& ref : allBaseCharacterControllerArray)
        if (BaseCharacterController* racer = ref.get(); racer && racer->ActiveFollower())
            racer->ActiveFollower()->SetPercent(0.95);
}

VESSA_COMPONENT(LevelManager, "LevelManager",
                (aiCharacterPrefab, canBeSelectedAiCharacterArray, missionListDetails, routeHandler,
                 mainCharacterController, startModifyPos))
