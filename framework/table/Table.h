/*
 * Turns parsed JSON into typed sheets and answers lookups in them. ReadSheet fills a Table's rows
 * first and its key indexes second, checking each row number against the row count, because
 * lookups later subscript Data without a check. A lookup goes from column to key to row number and
 * returns a reference into Data. ITable offers this without knowing the row type, while ITableOf
 * keeps it. Unreadable text raises TableError; an unknown column or key raises
 * KeyNotFoundException.
 */
#pragma once
// Sheets of the data tables: rows in sheet order and key indexes precomputed by the table tool
// (column -> key -> row index). The row classes and the holder of all sheets are generated from
// assets/tables/tables.json (TableTool/AllTables.h).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/Json.h"
#include "framework/common/Errors.h"

namespace Brindle::Excel2Json::Export {

// Marker of every row class.
class ITableValue {
public:
    // Makes the row classes polymorphic, so a caller holding an ITableValue can dynamic_cast it to
    // the concrete row.
    virtual ~ITableValue() = default;
};

struct TableItemVector3 {
    float X = 0, Y = 0, Z = 0;
};
struct TableItemVector3Array {
    std::vector<TableItemVector3> Vector3;
};

// Access for callers that know a sheet only by name. Has exists here for string keys alone; the
// integer form is found on Table itself.
class ITable {
public:
    virtual ~ITable() = default;
    virtual bool Has(const std::string& column, const std::string& key) const = 0;
    virtual const ITableValue& Get(const std::string& column, const std::string& key) const = 0;
    virtual const ITableValue& Get(const std::string& column, int32_t key) const = 0;
};

template <class T> class ITableOf : public ITable {
public:
    virtual const T& GetValue(const std::string& column, const std::string& key) const = 0;
    virtual const T& GetValue(const std::string& column, int32_t key) const = 0;
};

using IntIndex = std::unordered_map<std::string, std::unordered_map<int32_t, int32_t>>;
using StringIndex = std::unordered_map<std::string, std::unordered_map<std::string, int32_t>>;

// T must derive from ITableValue, since Get returns the same row as GetValue through the base
// type. Returned references stay valid only while Data is neither resized nor destroyed.
template <class T> class Table : public ITableOf<T> {
public:
    std::vector<T> Data;
    // Holds positions in Data, not rows: if IntKeys["Id"][1001] is 2, then GetValue("Id", 1001)
    // returns Data[2]. Reordering or removing rows therefore requires new indexes.
    IntIndex IntKeys;
    StringIndex StringKeys;

    const T& GetValue(const std::string& column, const std::string& key) const override {
        return Data[Lookup(StringKeys, column, key)];
    }
    const T& GetValue(const std::string& column, int32_t key) const override {
        return Data[Lookup(IntKeys, column, key)];
    }
    // False when the column has no index of that key type, or the key is absent.
    bool Has(const std::string& column, const std::string& key) const override { return Contains(StringKeys, column, key); }
    bool Has(const std::string& column, int32_t key) const { return Contains(IntKeys, column, key); }
    const ITableValue& Get(const std::string& column, const std::string& key) const override { return GetValue(column, key); }
    const ITableValue& Get(const std::string& column, int32_t key) const override { return GetValue(column, key); }
    // The sheet classes' indexers.
    const T& operator()(const std::string& column, const std::string& key) const { return GetValue(column, key); }
    const T& operator()(const std::string& column, int32_t key) const { return GetValue(column, key); }

private:
    // Uses find because operator[] would insert missing entries and does not work on a const map.
    // The exception carries the column if that is unknown, otherwise the key.
    template <class Index, class K> static int32_t Lookup(const Index& index, const std::string& column, const K& key) {
        auto c = index.find(column);
        if (c == index.end()) throw Brindle::KeyNotFoundException(column);
        auto k = c->second.find(key);
        if (k == c->second.end()) {
            // The branch must be chosen at compile time, as std::to_string has no overload for a
            // string key.
            if constexpr (std::is_same_v<K, std::string>) throw Brindle::KeyNotFoundException(key);
            else throw Brindle::KeyNotFoundException(std::to_string(key));
        }
        return k->second;
    }
    // Same two steps as Lookup, but a missing column or key is an ordinary answer instead of an
    // exception.
    template <class Index, class K> static bool Contains(const Index& index, const std::string& column, const K& key) {
        auto c = index.find(column);
        return c != index.end() && c->second.count(key) != 0;
    }
};

// A data-tables text that cannot be read; the message names the sheet and, for a row, the row.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
vessa::json::Value ParseTables(const std::string& text);
// Returns a pointer into the given object, or null when no name matches, so the object must
// outlive its use.
const vessa::json::Value* Member(const vessa::json::Value& object, const char* name);
[[noreturn]] void Fail(const std::string& sheet, const std::string& what);
template <class Index> void ReadIndex(const vessa::json::Value& sheet, const char* member, const std::string& name,
                                      Index& out, size_t rows) {
    const vessa::json::Value* v = Member(sheet, member);
    // The member is optional; without it the index stays empty and lookups by that key type find
    // no column.
    if (!v) return;
    try {
        vessa::json::Read(*v, out);
    } catch (const std::exception& e) {
        // Rethrows a reader failure as a TableError that names the sheet and the index member.
        Fail(name, std::string(member) + ": " + e.what());
    }
    // With 3 rows the valid numbers are 0 to 2, so 3 fails here, at load time. The negative test
    // comes before the cast to an unsigned type.
    for (auto& [column, keys] : out)
        for (auto& [key, index] : keys)
            if (index < 0 || static_cast<size_t>(index) >= rows)
                Fail(name, std::string(member) + "." + column + ": row index " + std::to_string(index) +
                               " is outside the sheet's " + std::to_string(rows) + " rows");
}
// The sheet `name` of the text, or none when the text lacks it.
template <class List> std::shared_ptr<List> ReadSheet(const vessa::json::Value& root, const std::string& name) {
    const vessa::json::Value* sheet = Member(root, name.c_str());
    if (!sheet) return nullptr;
    if (!sheet->is_object()) Fail(name, std::string("expected an object, found ") + vessa::json::KindName(*sheet));
    auto list = std::make_shared<List>();
    // A missing or null Data means a sheet with no rows, in which case even one index entry fails
    // the range check.
    if (const vessa::json::Value* data = Member(*sheet, "Data"); data && !data->is_null()) {
        if (!data->is_array()) Fail(name, std::string("Data: expected an array, found ") + vessa::json::KindName(*data));
        // Sized up front so that each row is read in place; T has to be default-constructible.
        list->Data.resize(data->size());
        for (size_t i = 0; i < data->size(); ++i) {
            try {
                vessa::json::Read((*data)[i], list->Data[i]);
            } catch (const std::exception& e) {
                std::string inner = e.what();
                // A message starting with a dot is taken as a member path and joined directly,
                // giving "row 3.Name" rather than "row 3: Name".
                Fail(name, "row " + std::to_string(i) + (inner[0] == '.' ? "" : ": ") + inner);
            }
        }
    }
    // The indexes come after the rows because their check needs the final row count.
    ReadIndex(*sheet, "IntKeys", name, list->IntKeys, list->Data.size());
    ReadIndex(*sheet, "StringKeys", name, list->StringKeys, list->Data.size());
    return list;
}
// The sheet, failing when the text lacked it.
template <class List> const List& Sheet(const char* name, const List* list) {
    if (!list) throw TableError("sheet \"" + std::string(name) + "\" is absent from the data tables");
    return *list;
}
}  // namespace detail

}  // namespace Brindle::Excel2Json::Export

VESSA_FIELDS(Brindle::Excel2Json::Export::TableItemVector3, (X, Y, Z))
VESSA_FIELDS(Brindle::Excel2Json::Export::TableItemVector3Array, (Vector3))
