#pragma once
// Points the asset catalog at the framework's content fixtures while alive.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"

struct FixtureCatalog {
    FixtureCatalog() { vessa::Assets::UseCatalog(std::string(FRAMEWORK_FIXTURES) + "/catalog.json"); }
    ~FixtureCatalog() { vessa::Assets::UseCatalog(""); }
    static std::string Read(const std::string& name) {
        std::ifstream in(std::string(FRAMEWORK_FIXTURES) + "/" + name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
