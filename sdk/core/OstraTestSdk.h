#pragma once
// The backend of the test channel: initialisation, logins, rewarded video, shares and payments
// succeed at once, so the whole purchase path runs without a store.
#include "sdk/core/BaseSdk.h"

namespace Ostra {

class OstraTestSdk : public BaseSdk {
public:
    void OnCreate() override;
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(Fn<const std::string&, const std::string&> success, Action fail) override;
    void Login(Action success, Action fail) override;
    void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
    bool HasVideo() override;
    bool CanShareRecord() override;
    void ShareRecord(Action success, Fn<const std::string&> fail, Action cancel, const std::string& title,
                     const std::vector<std::string>& topics) override;
    void Pay(int32_t price, const std::string& productId, const std::string& productName,
             const std::string& productDesc) override;
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                  Action result) override;

    // A new random identifier in the hyphenated 8-4-4-4-12 lower-case form.
    static std::string NewGuid();
};

}  // namespace Ostra
