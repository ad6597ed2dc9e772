#pragma once
// A rider card of the garage.
#include "game/screens/GarageItemMediator.h"

namespace Harrowdale {

class GarageDriverItemMediator : public GarageItemMediator {
public:
    void UpdateContent(int index, vessa::reflect::Dynamic* data) override;
    bool IsUnlock() override;
    int32_t GetArchiveCardId() override;
    int32_t GetWatchVideoTimes() override;
    void AddWatchVideoTimes() override;
};

}  // namespace Harrowdale
