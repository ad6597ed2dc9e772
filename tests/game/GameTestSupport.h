#pragma once
// Shared helpers of the game suite: the shipped data tables with motorcycle rows added, and an
// open archive in the test world's data folder.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "framework/table/TableHelper.h"
#include "game/services/archive/Archive.h"
#include "game/services/archive/ArchiveVer1001.h"

namespace gametest {

// Motorcycles 1..6: base, increment and maximum of each attribute, five upgrade levels.
inline void LoadTables() {
    auto root = vessa::json::Parse(
        vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json"));
    vessa::json::Value rows = vessa::json::Value::array();
    vessa::json::Value ids = vessa::json::Value::object();
    for (int id = 1; id <= 6; ++id) {
        rows.push_back({{"Id", id}, {"Name", "moto_" + std::to_string(id)}, {"UpgradeMoney", 100 * id},
                        {"MaxLevel", 5}, {"TopSpeed", 100 + 10 * id}, {"TopSpeedInc", 4}, {"TopSpeedMax", 140 + 10 * id},
                        {"Acceleration", 20 + id}, {"AccelerationInc", 2}, {"AccelerationMax", 30 + id},
                        {"Handling", 10 + id}, {"HandlingInc", 3}, {"HandlingMax", 25 + id},
                        {"AccelerationNitrogen", 25.5}});
        ids[std::to_string(id)] = id - 1;
    }
    root["Motorcycle"] = {{"Data", rows}, {"IntKeys", {{"id", ids}}}, {"StringKeys", vessa::json::Value::object()}};
    BrindleTableTool::TableHelper::CreateAllTable(vessa::json::Dump(root), false);
}

inline void OpenArchive(const std::string& user = "player") {
    BrindleArchive::InitializeParams params;
    params.User = user;
    BrindleArchive::Archive::Initialize(params);
}

inline std::string ArchivePath(const std::string& user = "player") {
    return BrindleArchive::ArchiveInRuntime::Instance().GetFileSavePath(user);
}

// Runs frames until every asynchronous write has been reported.
inline void FlushWrites() {
    vessa::Engine::Step(1);  // the archive starts its write
    vessa::AsyncWrites::CompleteAll();
    vessa::Engine::Step(2);  // completions arrive
}

inline BrindleArchive::ArchiveVer1001 ReadStored(const std::string& user = "player") {
    auto obj = vessa::json::FromJson(vessa::File::ReadAllText(ArchivePath(user)), "BrindleArchive.ArchiveVer1001");
    return *dynamic_cast<BrindleArchive::ArchiveVer1001*>(obj.get());
}

}  // namespace gametest
