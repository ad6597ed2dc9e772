#pragma once
// The shipped catalog with the start-up fixtures laid under it (tests/fixtures/startup: what
// start-up loads that the shipped content may not hold yet), written into a folder with every
// file named relative to it. An address the shipped catalog has keeps the shipped file.
#include <filesystem>
#include <string>

#include "engine/json/Json.h"
#include "engine/storage/Storage.h"

namespace testsupport {

inline std::string WriteStartupCatalog(const std::string& dir) {
    namespace fs = std::filesystem;
    auto relocate = [&dir](const std::string& folder, vessa::json::Value& part, vessa::json::Value& into, bool onlyMissing) {
        for (auto it = part.begin(); it != part.end(); ++it) {
            if (onlyMissing && into.contains(it.key())) continue;
            vessa::json::Value e = it.value();
            // Generated content is found in the build's generated folder, not beside a catalog.
            if (e.contains("generated") && e["generated"].is_boolean() && e["generated"].get<bool>()) {
                into[it.key()] = e;
                continue;
            }
            fs::path file = fs::absolute(fs::path(folder) / e["file"].get<std::string>()).lexically_normal();
            e["file"] = fs::relative(file, fs::absolute(dir)).string();
            into[it.key()] = e;
        }
    };
    const std::string shipped = HARROWDALE_ASSET_DIR;
    const std::string fixtures = std::string(HARROWDALE_FIXTURE_DIR) + "/startup";
    auto base = vessa::json::Parse(vessa::File::ReadAllText(shipped + "/catalog.json"));
    auto extra = vessa::json::Parse(vessa::File::ReadAllText(fixtures + "/catalog.json"));
    vessa::json::Value merged = vessa::json::Value::object();
    for (const char* part : {"addresses", "resources"}) {
        merged[part] = vessa::json::Value::object();
        if (base.contains(part)) relocate(shipped, base[part], merged[part], false);
        if (extra.contains(part)) relocate(fixtures, extra[part], merged[part], true);
    }
    std::string out = dir + "/catalog.json";
    vessa::File::WriteAllText(out, vessa::json::Dump(merged));
    return out;
}

}  // namespace testsupport
