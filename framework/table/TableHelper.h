#pragma once
// Builds the data tables from the text resource "TableTool/allInOne" on first use.
#include <functional>
#include <exception>
#include <memory>
#include <string>

#include "TableTool/AllTables.h"

namespace BrindleTableTool {

enum class LoadMode : int32_t { Resource = 0, Fetchable = 1 };
enum class JsonFileType : int32_t { Json = 0, Base64 = 1 };

struct Config {
    static inline BrindleTableTool::LoadMode LoadMode = BrindleTableTool::LoadMode::Resource;
    static inline JsonFileType FileType = JsonFileType::Json;
    static inline std::string Address;
};

class TableHelper {
public:
    static inline const char* kResourcePath = "TableTool/allInOne";

    // The built holder; builds it on first use while the game runs.
    static Brindle::Excel2Json::Export::AllTables& AllTables();
    static void Build();
    // Builds through a load that completes in a later frame; `done` gets the failure, if any.
    static void BuildAsync(std::function<void(std::exception_ptr)> done);
    static void CreateAllTable(const std::string& json, bool base64);
    static void LoadFromAssetDatabase() {}
    static bool IsBuilt() { return _allTables != nullptr; }
    // Forgets the holder (tests; a fresh engine starts unbuilt).
    static void Clear();

private:
    static void CheckSettings();
    static inline std::shared_ptr<Brindle::Excel2Json::Export::AllTables> _allTables;
};

}  // namespace BrindleTableTool
