#include "game/racing/LevelManager.h"

#include "engine/core/RefJson.h"
#include "game/racing/BaseCharacterController.h"

int LevelManager::GetRank(const BaseCharacterController* racer) const {
    if (!racer) return -1;
    for (size_t i = 0; i < allBaseCharacterControllerArray.size(); ++i)
        if (allBaseCharacterControllerArray[i].get() == racer) return static_cast<int>(i) + 1;
    return -1;
}

LevelManager::BaseCharacterController* LevelManager::GetCharacterControllerByRank(int rank) const {
    if (rank <= 0 || rank > static_cast<int>(allBaseCharacterControllerArray.size())) return nullptr;
    return allBaseCharacterControllerArray[rank - 1].get();
}

void LevelManager::InitializeLevel(int32_t) {}
void LevelManager::OnLevelWinEnd() { SwitchLevelState(LevelState::End); }

void LevelManager::SetCurrentSlowerAiCar(BaseCharacterController* c) { currentSlowerAiCar = c; }
void LevelManager::SetCurrentfastAiCar(BaseCharacterController* c) { currentfastAiCar = c; }

VESSA_COMPONENT(LevelManager, "LevelManager", (mainCharacterController, startModifyPos))
