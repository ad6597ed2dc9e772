/*
 * Finds sheets and rows by name at run time, and builds the tables from a text resource.
 * TableHelper loads the text, decodes Base64 if configured, and keeps the resulting AllTables
 * until Clear; Build does it at once, BuildAsync in a posted step. Named lookups scan the Database
 * for the sheet and leave the row to its index. The static GetLink calls work on
 * AllTables::_instance and do not start a build, so the tables must exist before them.
 */
#include "framework/table/TableHelper.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "framework/common/Base64.h"
#include "framework/common/Errors.h"

namespace Brindle::Excel2Json::Export {

namespace detail {
// Parser errors become TableError, so callers handle one exception type for bad text. The root
// must be an object because sheets are looked up in it by name.
vessa::json::Value ParseTables(const std::string& text) {
    vessa::json::Value root;
    try {
        root = vessa::json::Parse(text);
    } catch (const std::exception& e) {
        throw TableError(std::string("data tables: ") + e.what());
    }
    if (!root.is_object()) throw TableError(std::string("data tables: expected an object, found ") + vessa::json::KindName(root));
    return root;
}

// The exact name wins over one that only NameEquals accepts, whatever their order in the object;
// the slower scan runs only if there is no exact match.
const vessa::json::Value* Member(const vessa::json::Value& object, const char* name) {
    auto exact = object.find(name);
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (vessa::json::NameEquals(it.key(), name)) return &it.value();
    return nullptr;
}

void Fail(const std::string& sheet, const std::string& what) {
    throw TableError("data tables: sheet \"" + sheet + "\", " + what);
}
}  // namespace detail

// Separates two failures: a name not in Database raises KeyNotFoundException, while a listed name
// with a null sheet raises TableError.
ITable& AllTables::GetTable(const std::string& table) const {
    for (auto& [name, sheet] : Database)
        if (name == table) {
            if (!sheet) throw TableError("sheet \"" + table + "\" is absent from the data tables");
            return *sheet;
        }
    throw Brindle::KeyNotFoundException(table);
}

// Tells whether the name is listed, not whether its sheet was loaded; a null sheet also counts.
bool AllTables::HasTable(const std::string& table) const {
    for (auto& [name, sheet] : Database)
        if (name == table) return true;
    return false;
}

// An unlisted table, column or key gives false, but a listed table with a null sheet still throws
// from GetTable.
bool AllTables::HasTableValue(const std::string& table, const std::string& column, const std::string& key) const {
    if (!HasTable(table)) return false;
    return GetTable(table).Has(column, key);
}

const ITableValue& AllTables::GetTableValue(const std::string& table, const std::string& column,
                                            const std::string& key) const {
    return GetTable(table).Get(column, key);
}
const ITableValue& AllTables::GetTableValue(const std::string& table, const std::string& column, int32_t key) const {
    return GetTable(table).Get(column, key);
}

namespace {
AllTables& Current() {
    if (!AllTables::_instance) throw TableError("未构建AllTable实例");
    return *AllTables::_instance;
}
// An empty string counts as blank. The cast is needed because isspace is undefined for negative
// values, which bytes of non-ASCII text can be where char is signed.
bool Blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

// Null means that the key was blank, that is, no link; a non-blank key without a row throws
// instead.
const ITableValue* AllTables::GetLink(const std::string& table, const std::string& column, const std::string& key) {
    return Current().GetLinkTableValue(table, column, key);
}
// Integers have no blank form, so 0 is looked up like any other key and the result is not null.
const ITableValue* AllTables::GetLink(const std::string& table, const std::string& column, int32_t key) {
    return &Current().GetLinkTableValue(table, column, key);
}
// The result matches keys by position: "3", "", "5" gives a row, null and a row. One key without a
// row throws and no list is returned.
std::vector<const ITableValue*> AllTables::GetLink(const std::string& table, const std::string& column,
                                                   const std::vector<std::string>& keys) {
    AllTables& all = Current();
    std::vector<const ITableValue*> out;
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(all.GetLinkTableValue(table, column, k));
    return out;
}
// Repeated keys give repeated pointers; each must have a row.
std::vector<const ITableValue*> AllTables::GetLink(const std::string& table, const std::string& column,
                                                   const std::vector<int32_t>& keys) {
    AllTables& all = Current();
    std::vector<const ITableValue*> out;
    out.reserve(keys.size());
    for (int32_t k : keys) out.push_back(&all.GetLinkTableValue(table, column, k));
    return out;
}

// The pointer refers to a row inside the sheet, so it must not be kept beyond the life of the
// tables.
const ITableValue* AllTables::GetLinkTableValue(const std::string& table, const std::string& column,
                                                const std::string& key) const {
    if (Blank(key)) return nullptr;
    return &GetTable(table).Get(column, key);
}
const ITableValue& AllTables::GetLinkTableValue(const std::string& table, const std::string& column, int32_t key) const {
    return GetTable(table).Get(column, key);
}

}  // namespace Brindle::Excel2Json::Export

namespace BrindleTableTool {

namespace {
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] { TableHelper::Clear(); });
}

// Builds implicitly only outside the editor; there, a caller must have run a build first or gets
// the exception.
Brindle::Excel2Json::Export::AllTables& TableHelper::AllTables() {
    if (!_allTables && !vessa::Application::isEditor()) Build();
    if (_allTables) return *_allTables;
    throw Brindle::InvalidOperationException("TableTool未构建,请先构建！");
}

// Rejects a single combination: a blank Address, Fetchable mode and a FileType outside the two
// enumerators, such as a cast 2. Everything else passes.
void TableHelper::CheckSettings() {
    if (Config::Address.find_first_not_of(" \t\r\n") == std::string::npos && Config::LoadMode == LoadMode::Fetchable &&
        Config::FileType != JsonFileType::Json && Config::FileType != JsonFileType::Base64)
        throw Brindle::ArgumentOutOfRangeException("FileType");
}

void TableHelper::Build() {
    // Existing tables are kept, so changes to Config have no effect until Clear.
    if (_allTables) return;
    CheckSettings();
    switch (Config::LoadMode) {
        case LoadMode::Resource: {
            auto* text = vessa::Resources::Load<vessa::TextAsset>(kResourcePath);
            if (!text) throw Brindle::Excel2Json::Export::TableError("data tables: the resource \"TableTool/allInOne\" is missing");
            CreateAllTable(text->text, Config::FileType == JsonFileType::Base64);
            return;
        }
        case LoadMode::Fetchable:
            throw Brindle::InvalidOperationException("Fetchable模式下请调用异步方法：BuildAsync()主动构建");
    }
    // Reached only with a LoadMode value outside the enumeration.
    throw Brindle::ArgumentOutOfRangeException("LoadMode");
}

// Reports through done instead of throwing: a null pointer means success. With tables present or
// bad settings done runs before this call returns, otherwise from the posted step, so callers must
// cope with both.
void TableHelper::BuildAsync(std::function<void(std::exception_ptr)> done) {
    // Copies done, because the posted step runs after the caller's argument is gone; an empty done
    // is allowed.
    auto finish = [done](std::exception_ptr e) {
        if (done) done(e);
    };
    if (_allTables) return finish(nullptr);
    try {
        CheckSettings();
        if (Config::LoadMode != LoadMode::Resource)
            throw Brindle::InvalidOperationException("请重新导表生成对应的TableTool");
    } catch (...) {
        return finish(std::current_exception());
    }
    // The resource is read in a later frame, then the tables are built on the main thread.
    vessa::Engine::Post([finish] {
        try {
            // Checked again, since a Build or another BuildAsync may have finished between posting
            // and running.
            if (!_allTables) {
                auto* text = vessa::Resources::Load<vessa::TextAsset>(kResourcePath);
                if (!text)
                    throw Brindle::Excel2Json::Export::TableError("data tables: the resource \"TableTool/allInOne\" is missing");
                // FileType is read here, when the step runs, so Config must keep its value until
                // then.
                CreateAllTable(text->text, Config::FileType == JsonFileType::Base64);
            }
            finish(nullptr);
        } catch (...) {
            finish(std::current_exception());
        }
    });
}

// Replaces tables that are already built, without asking. If decoding or building throws,
// _allTables keeps its previous value.
void TableHelper::CreateAllTable(const std::string& json, bool base64) {
    std::string text = base64 ? Brindle::Base64Decode(json) : json;
    _allTables = Brindle::Excel2Json::Export::AllTables::Build(text);
}

// Both references have to go, or GetLink would still find the old instance after the helper
// reports unbuilt.
void TableHelper::Clear() {
    _allTables.reset();
    Brindle::Excel2Json::Export::AllTables::_instance = nullptr;
}

}  // namespace BrindleTableTool
