/*
 * Sets up a computer rider from a roster entry. SetAiCharacterDetails has to come first, as it
 * filters the motorcycles by grade; Initialize then draws a start point and hands over to the base
 * class, and the two overrides below draw a motorcycle and a rider.
 */
#include "game/racing/AICharacterController.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/RefJson.h"
#include "game/racing/AIVehicleDetailsSO.h"
#include "game/racing/LevelManager.h"
#include "game/racing/MainCharacterController.h"

namespace {
// An empty list is refused before drawing, since it has no index to return. The result refers into
// the list, so it lasts as long as the list is unchanged.
template <class T> const T& Draw(const std::vector<T>& list, const char* what) {
    if (list.empty()) throw std::runtime_error(std::string("computer rider roster entry has no ") + what);
    return list[static_cast<size_t>(vessa::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void AICharacterController::SetAiCharacterDetails(AICharacterDetailsSO* aiCharacterDetail,
                                                  Project_Assets::Scripts::Global::AICarDegree degree) {
    aiCharacterDetailsSo = aiCharacterDetail;
    aiCarDegree = degree;
    if (aiCharacterDetail) aiCharacterDetail->FilterVehicleDetailsSOByAiCarDegree(degree);
}

void AICharacterController::Initialize(vessa::SplineComputer* curvex) {
    if (!aiCharacterDetailsSo) throw std::runtime_error("computer rider \"" + name() + "\" has no roster details");
    // Both are set before the base call, which uses isAi to keep this racer out of the player's
    // statistics and bornPosition to place it on the route.
    isAi = true;
    bornPosition = Draw(aiCharacterDetailsSo->bornPositionArray, "start point");
    BaseCharacterController::Initialize(curvex);
}

void AICharacterController::InitalizeVehicle() {
    const VehicleDetailsSO* moto = Draw(aiCharacterDetailsSo->specialAiDegreevehicleDetailsSoList, "motorcycle of its grade").get();
    if (!moto) throw std::runtime_error("computer rider \"" + name() + "\" names a motorcycle that does not load");
    if (const AIVehicleDetailsSO* ai = moto->aiVehicleDetails.get()) {
        MaxSpeedPercentage = ai->MaxSpeedPercentage;
        AccelerationPercentage = ai->AccelerationPercentage;
    }
    LevelManager* manager = LevelManager::Instance();
    const MainCharacterController* player = manager ? manager->mainCharacterController.get() : nullptr;
    // The player's figures are read once, so later changes to them do not reach this rider. A
    // player maximum of 50 with a share of 0.9 gives 45; without a player the motorcycle's own
    // figures are used.
    float playerMax = player ? player->currentMaxSpeed : moto->vehicleMaxSpeed;
    float playerAcc = player ? player->currentAcceleration : moto->vehicleAcceleration;
    // The three speeds start equal, so recovering from a buff or restoring the origin leads back
    // to the same value.
    originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed = playerMax * MaxSpeedPercentage;
    originAcceleration = currentAcceleration = playerAcc * AccelerationPercentage;
    StartRoutine(GeneratVehicle(moto));
}

void AICharacterController::InitializeCharacter() {
    StartRoutine(GenerateCharcter(Draw(aiCharacterDetailsSo->characterDetailsList, "rider").get()));
}

void AICharacterController::LaunchVeicle() {
    BaseCharacterController::LaunchVeicle();
    isLauncheVehile = true;
}

VESSA_COMPONENT(AICharacterController, "AICharacterController")
