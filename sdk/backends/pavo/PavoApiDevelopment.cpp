#include "sdk/backends/pavo/PavoApiDevelopment.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "sdk/backends/pavo/PavoSetting.h"
#include "sdk/core/SdkJson.h"
#include "sdk/core/ZHttpClient.h"

namespace Ostra {

vessa::Ref<PavoApiDevelopment> PavoApiDevelopment::_instance;
std::mutex PavoApiDevelopment::_lock;

namespace {
constexpr int32_t kTimeOut = 60;
// Log lines carry bodies and replies: their tokens and passwords never reach the log.
std::string Masked(const vessa::json::Value& v) { return MaskSecrets(v.dump()); }
}  // namespace

PavoApiDevelopment* PavoApiDevelopment::Instance() {
    if (!_instance) {
        std::lock_guard lock(_lock);
        if (!_instance) {
            auto* obj = vessa::Figment::Create("PavoApiDevelopment");
            auto& api = obj->AddComponent<PavoApiDevelopment>();
            _instance = &api;
            api.Init();
        }
    }
    return _instance.get();
}

void PavoApiDevelopment::ResetInstance() { _instance = nullptr; }

std::string PavoApiDevelopment::_user_api_base_address() { return PavoSetting::DevelopmentAddress().UserApiBaseAddress; }

void PavoApiDevelopment::Init() {
    auto* client = ZHttpClient::CreateInstance();
    _httpClient = client;
    vessa::Object::DontDestroyOnLoad(&client->figment());
    vessa::Object::DontDestroyOnLoad(&figment());
}

void PavoApiDevelopment::LogInDevelopment(const std::string& text) {
    vessa::Debug::Log("<color=#26b2f3>[Pavo API] " + text + "</color>");
}
void PavoApiDevelopment::LogInDevelopmentSuccess(const std::string& text) {
    vessa::Debug::Log("<color=#50d67c>[Pavo API] " + text + "</color>");
}
void PavoApiDevelopment::LogInDevelopmentError(const std::string& text) {
    vessa::Debug::LogError("<color=#e84033>[Pavo API] " + text + "</color>");
}

void PavoApiDevelopment::PavoLogin(Action success, Fn<const std::string&> fail) {
    vessa::json::Value info = vessa::json::Value::object();
    info["username"] = _sdkPreference.GetPavoApiUserName();
    info["password"] = DevelopmentPassword;
    vessa::json::Value data = vessa::json::Value::object();
    data["plug"] = 1;
    data["info"] = std::move(info);
    vessa::json::Value body = vessa::json::Value::object();
    body["channel_id"] = _development_channel_id;
    body["data"] = std::move(data);

    vessa::Ref<PavoApiDevelopment> self(this);
    _httpClient->Post(
        _login_url(), body.dump(),
        [self, success, fail](const HttpPostSuccessResult& r) {
            if (r.StateCode != 200) {
                std::string error = Format("登录失败 state code:{0}", {std::to_string(r.StateCode)});
                if (fail) fail(error);
                LogInDevelopmentError(error);
                return;
            }
            LoginRspData rsp;
            try {
                rsp = ZJson::FromJson<LoginRspData>(r.Data);
            } catch (const std::exception& e) {
                std::string error = std::string("登录失败 ") + e.what();
                LogInDevelopmentError(error);
                if (fail) fail(error);
                return;
            }
            // A login without a token has not logged in: asking again would only loop.
            if (rsp.data.user.token.empty()) {
                std::string error = "登录失败 token is empty";
                LogInDevelopmentError(error);
                if (fail) fail(error);
                return;
            }
            if (!self) return;
            self->account_id = rsp.data.account_id;
            self->user_id = rsp.data.user.user_id;
            self->user_token = rsp.data.user.token;
            if (success) success();
            LogInDevelopmentSuccess("登录成功:" + Masked(vessa::json::Write(rsp)));
        },
        [fail](const std::string& error) {
            LogInDevelopmentError("登录失败 " + error);
            if (fail) fail("登录失败 " + error);
        },
        {}, kTimeOut);
}

void PavoApiDevelopment::PavoApi_User(const std::string& route, const vessa::json::Value& body,
                                      Fn<const PavoApiResponse<>&> success, Fn<const std::string&> fail) {
    if (user_token.empty()) {
        vessa::Ref<PavoApiDevelopment> self(this);
        PavoLogin(
            [self, route, body, success, fail] {
                if (self) self->PavoApi_User(route, body, success, fail);
            },
            fail);
        return;
    }
    std::string path = route.rfind('/', 0) == 0 ? route : "/" + route;
    std::string url = _user_api_base_address() + path;
    vessa::json::Value request = vessa::json::Value::object();
    request["channel_id"] = _development_channel_id;
    request["user_id"] = user_id;
    request["user_token"] = user_token;
    request["account_id"] = account_id;
    request["data"] = body;

    vessa::json::Value logged = vessa::json::Value::object();
    logged["url"] = url;
    logged["body"] = request;
    LogInDevelopment("请求:" + Masked(logged));

    _httpClient->Post(
        url, request.dump(),
        [logged, success](const HttpPostSuccessResult& r) {
            vessa::json::Value line = vessa::json::Value::object();
            line["requeset"] = logged;
            line["response"] = vessa::json::Write(r);
            LogInDevelopmentSuccess("响应成功:" + Masked(line));
            if (success) success(PavoApiResponse<>(r));
        },
        [fail](const std::string& error) {
            LogInDevelopmentError("响应失败：" + error);
            if (fail) fail(error);
        },
        {}, kTimeOut);
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::PavoApiDevelopment, "Ostra.PavoApiDevelopment")
