#include "sdk/core/SdkPreference.h"

#include <chrono>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/storage/Storage.h"

namespace Ostra {

std::string SdkPreference::GetPavoApiUserName() {
    std::string name = vessa::PlayerPrefs::GetString(PavoApi_UserName);
    if (name.empty()) {
        std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &utc);
        name = "test_dev_" + vessa::Application::deviceUniqueIdentifier() + "_" + stamp;
        vessa::PlayerPrefs::SetString(PavoApi_UserName, name);
    }
    return name;
}

}  // namespace Ostra
