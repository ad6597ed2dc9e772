#pragma once
// The SDK's test preferences: values that development builds keep in player preferences.
#include <string>

namespace Ostra {

class SdkPreference {
public:
    static constexpr const char* PavoApi_UserName = "PavoApi_UserName";
    // The stored test user name; when there is none, first stores "test_dev_" + the device's
    // unique identifier + "_" + the UTC time as yyyyMMddHHmmss.
    std::string GetPavoApiUserName();
};

}  // namespace Ostra
