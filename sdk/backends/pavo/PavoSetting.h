#pragma once
// The maker's server addresses: a development set and a release set. The hosts are settings,
// empty until configured; the path parts are fixed.
#include <string>

namespace Ostra {

struct PavoAddress {
    std::string ServiceBaseAddress;
    std::string UserApiBaseAddress;
    std::string ToolsApiBaseAddress;  // "" when not set
};

class PavoSetting {
public:
    // The server hosts ("http://host:port"); empty by default.
    static inline std::string DevelopmentServer;  // a server on the local network
    static inline std::string ApiServer;          // the maker's API server
    static inline std::string ToolsApiServer;     // the maker's tools API server
    static inline bool Development = false;

    static PavoAddress DevelopmentAddress();
    static PavoAddress ReleaseAddress();
    static PavoAddress Address() { return Development ? DevelopmentAddress() : ReleaseAddress(); }
    static void Reset();
};

}  // namespace Ostra
