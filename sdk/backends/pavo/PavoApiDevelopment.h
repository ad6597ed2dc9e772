#pragma once
// The development client of the maker's user API: logs in with the test user name and the
// development password, keeps the identity the login returns, and sends each request with it.
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/json/Json.h"
#include "sdk/core/BaseSdk.h"
#include "sdk/core/SdkPreference.h"

namespace Ostra {

class ZHttpClient;

struct LoginRspData {
    struct Data {
        std::string open_id;
        Pavo::Model::User user;
        int64_t account_id = 0;
        Pavo::Model::Account account_info;
    };
    std::string ret;
    Data data;
};

class IPavoApi {
public:
    virtual ~IPavoApi() = default;
    virtual void PavoApi_User(const std::string& route, const vessa::json::Value& body,
                              Fn<const PavoApiResponse<>&> success, Fn<const std::string&> fail) = 0;
};

class PavoApiDevelopment : public vessa::Behaviour, public IPavoApi {
public:
    static constexpr int64_t _development_channel_id = 20;
    // The development password of the test users (a setting; no built-in value).
    static inline std::string DevelopmentPassword;

    static PavoApiDevelopment* Instance();
    static void ResetInstance();  // tests: forget the client (its objects stay until the scene goes)
    static std::string _user_api_base_address();
    static std::string _login_url() { return _user_api_base_address() + "/login/platform_login"; }

    int64_t user_id = 0;
    std::string user_token;
    int64_t account_id = 0;

    void Init();
    // One login; `fail` hears every way it can fail (a refused or failed request, a status other
    // than 200, a reply without a token).
    void PavoLogin(Action success, Fn<const std::string&> fail);
    void PavoApi_User(const std::string& route, const vessa::json::Value& body, Fn<const PavoApiResponse<>&> success,
                      Fn<const std::string&> fail) override;

    static void LogInDevelopment(const std::string& text);
    static void LogInDevelopmentSuccess(const std::string& text);
    static void LogInDevelopmentError(const std::string& text);

private:
    static vessa::Ref<PavoApiDevelopment> _instance;
    static std::mutex _lock;
    vessa::Ref<ZHttpClient> _httpClient;
    SdkPreference _sdkPreference;
};

}  // namespace Ostra

VESSA_FIELDS(Ostra::LoginRspData::Data, (open_id, user, account_id, account_info))
VESSA_FIELDS(Ostra::LoginRspData, (ret, data))
template <> struct vessa::reflect::Fields<Pavo::Model::Account> {
    static constexpr bool described = true;
    static auto list() { return std::tuple<>{}; }
};
