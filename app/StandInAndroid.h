#pragma once
// The Android side of a desktop run: the in-process stand-in, with the store's products from the
// data tables, and an overlay in the window while one of its videos plays.
//
// Settings from the environment: HARROWDALE_STANDIN_PAY=fail|cancel makes payments fail or be
// cancelled, HARROWDALE_STANDIN_ADS=fail makes videos and interstitials fail.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/host/AndroidStandIn.h"

namespace Harrowdale::App {

// Installs the stand-in unless a host side is already there; the data folder and the generated
// content folder (its store reads the data tables there) are the program's.
std::shared_ptr<vessa::AndroidStandIn> InstallStandInAndroid(const std::string& generatedDir, const std::string& dataDir);

// A plain dark screen with the ad's kind, placement and seconds left, while the stand-in plays one.
class StandInAdOverlay : public vessa::Behaviour {
public:
    void OnGUI() override;
};

}  // namespace Harrowdale::App
