/*
 * Builds the development and release address sets from statically held hosts; an unset host leaves
 * just the fixed path, such as "/pavo/pavo_user".
 */
#include "sdk/backends/pavo/PavoSetting.h"

namespace Ostra {

PavoAddress PavoSetting::DevelopmentAddress() {
    return {DevelopmentServer + "/pavo", DevelopmentServer + "/pavo/pavo_user", ToolsApiServer};
}
PavoAddress PavoSetting::ReleaseAddress() { return {ApiServer, ApiServer + "/pavo_user", ToolsApiServer}; }
void PavoSetting::Reset() {
    DevelopmentServer.clear();
    ApiServer.clear();
    ToolsApiServer.clear();
    Development = false;
}

}  // namespace Ostra
