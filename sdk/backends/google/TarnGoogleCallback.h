#pragma once
// The receiver of the Android side's replies: a component on the persistent object
// "(qusdk_callback)". Each handler reads the message's one text into a reply record and hands it
// to the callback the backend stored at Initialize.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/backends/google/TarnGoogleResults.h"
#include "sdk/core/SdkTypes.h"

namespace Ostra {

class TarnGoogleCallback : public vessa::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "(qusdk_callback)";
    using ValueMap = std::map<std::string, SdkValue>;

    void Initialize(std::function<void(const TarnLoginResult*)> loginResult,
                    std::function<void(const TarnLoginResult*)> loginGoogleResult,
                    std::function<void(const TarnPayResult&)> payResult,
                    std::function<void(const TarnAdResult&)> adResult,
                    std::function<void(const TarnGameResult&)> archiveResult,
                    std::function<void(const std::string&)> remoteConfigResult,
                    std::function<void(bool)> reqProductInfoResult,
                    std::function<void(const std::string&, const std::string&)> reqAssetDeliveryResult);
    // Forgets every stored callback (the backend that stored them is going away).
    void Clear();

    void OnLoginSuc(const std::string& json);
    void OnLoginGoogleSuc(const std::string& json);
    void OnPaySuc(const std::string& json);
    void OnAdResult(const std::string& json);
    void OnGameResult(const std::string& json);
    void OnRemoteResult(const std::string& text);
    void OnProductResult(const std::string& text);
    void OnPadResult(const std::string& json);

    // Readers over a reply's members. A number gives its decimal text, a boolean "True" or "False";
    // an absent key gives nothing, false or 0.
    static std::optional<std::string> ParseToString(const ValueMap& map, const std::string& key);
    static bool ParseToBool(const ValueMap& map, const std::string& key);
    static int32_t ParseToInt(const ValueMap& map, const std::string& key);
    // The members of a JSON object; throws on text that is not one.
    static ValueMap ReadObject(const std::string& json);
    // The reply text with the value of its "token" member replaced by "***", the rest unchanged.
    static std::string MaskToken(const std::string& json);

private:
    // A login reply's record; none for an empty text or one that is not a JSON object.
    static std::optional<TarnLoginResult> ReadLogin(const std::string& json, bool withToken);

    std::function<void(const TarnLoginResult*)> _loginResult;
    std::function<void(const TarnLoginResult*)> _loginGoogleResult;
    std::function<void(const TarnPayResult&)> _payResult;
    std::function<void(const TarnAdResult&)> _adResult;
    std::function<void(const TarnGameResult&)> _archiveResult;
    std::function<void(const std::string&)> _remoteConfigResult;
    std::function<void(bool)> _reqProductInfoResult;
    std::function<void(const std::string&, const std::string&)> _requestAssetDeliveryResult;
};

}  // namespace Ostra
