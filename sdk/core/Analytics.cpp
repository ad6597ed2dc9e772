/*
 * Turns event names and field values into JSON texts and hands dot events to a caller object. The
 * builder's public methods share two member values and follow one sequence: clear both, fill Data,
 * then write out either the wrapped report or Data alone. The two bag converters work on local
 * values instead. Booleans differ between the routes: key/value pairs keep them as JSON booleans,
 * while bags turn them into text.
 */
#include "sdk/core/Analytics.h"

#include <cctype>

namespace Ostra {

vessa::json::OrderedMap<std::string, SdkValue> KVItemsExtension::ToTrackDictionaryData(const KVItems& items) {
    vessa::json::OrderedMap<std::string, SdkValue> out;
    for (auto& [k, v] : items) {
        SdkValue value;
        if (std::holds_alternative<std::monostate>(v)) value = int32_t{1};
        else if (std::holds_alternative<float>(v) || std::holds_alternative<double>(v) ||
                 std::holds_alternative<int32_t>(v) || std::holds_alternative<int64_t>(v))
            value = v;
        else if (auto* b = std::get_if<bool>(&v)) value = std::string(*b ? "true" : "false");
        else value = ValueText(v);
        // If two items share a key text, the later value replaces the earlier one.
        out[k.text] = std::move(value);
    }
    return out;
}

namespace {
// An empty string counts as blank, since the loop finds nothing to reject. The unsigned char
// matters: std::isspace is undefined for negative values, which UTF-8 bytes become where char is
// signed.
bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}
vessa::json::Value PairValue(const SdkValue& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return static_cast<int64_t>(*i);
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    if (std::holds_alternative<float>(v) || std::holds_alternative<double>(v))
        return std::stod(ValueText(v));  // through the text: a float 0.1 is written 0.1
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return ValueText(v);
}
}  // namespace

// Has to come first in each Create method, or fields of the previous report would appear in the
// next one.
void ReportDataCreator::Clear() {
    Result = vessa::json::Value::object();
    Data = vessa::json::Value::object();
}
void ReportDataCreator::PutField(const std::string& fieldName, vessa::json::Value value) {
    // A blank name drops the field but not the report, which then goes out with an empty data
    // object.
    if (!Blank(fieldName)) Data[fieldName] = std::move(value);
}
void ReportDataCreator::PutPairs(const ValueArray& values) {
    // Reads name, value, name, value. {"a", 1, "b"} gives {"a": 1}, as the unpaired last element
    // is ignored. Testing i + 1 rather than size() - 1 keeps an empty array from wrapping around
    // to a huge bound. Blank names are not filtered here, unlike in PutField.
    for (size_t i = 0; i + 1 < values.size(); i += 2) Data[ValueText(values[i])] = PairValue(values[i + 1]);
}
std::string ReportDataCreator::Report(const std::string& eventName, EventLevel level) {
    Result["eventName"] = eventName;
    Result["data"] = Data;
    Result["level"] = static_cast<int>(level);
    return Result.dump();
}

// For event "login", field "step" and value "3" the text holds eventName "login", data {"step":
// "3"} and the level as a number.
std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                                const std::string& value, EventLevel level) {
    Clear();
    PutField(fieldName, value);
    return Report(eventName, level);
}
std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName, float value,
                                                EventLevel level) {
    Clear();
    // Goes through ShortestFloat because a plain conversion to double would expose the extra
    // digits of the float.
    PutField(fieldName, vessa::json::ShortestFloat(value));
    return Report(eventName, level);
}
std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName, int32_t value,
                                                EventLevel level) {
    Clear();
    PutField(fieldName, value);
    return Report(eventName, level);
}
std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const ValueArray& values, EventLevel level) {
    Clear();
    PutPairs(values);
    return Report(eventName, level);
}
// The CreateDataReportJson overloads return the bare data object, such as {"step": "3"}. The level
// parameter has no effect on them; it is unnamed for that reason.
std::string ReportDataCreator::CreateDataReportJson(const std::string& fieldName, const std::string& value, EventLevel) {
    Clear();
    PutField(fieldName, value);
    return Data.dump();
}
std::string ReportDataCreator::CreateDataReportJson(const std::string& fieldName, int32_t value, EventLevel) {
    Clear();
    PutField(fieldName, value);
    return Data.dump();
}
std::string ReportDataCreator::CreateDataReportJson(const std::string& fieldName, float value, EventLevel) {
    Clear();
    PutField(fieldName, vessa::json::ShortestFloat(value));
    return Data.dump();
}
std::string ReportDataCreator::CreateDataReportJson(const ValueArray& values, EventLevel) {
    Clear();
    PutPairs(values);
    return Data.dump();
}

// Touches no member state, so it can run while a builder is in use. An item without a value is
// written as 1, numbers stay numbers, and the rest, booleans included, goes through ValueText.
std::string ReportDataCreator::TrackReport(const std::string& eventName, const KVItems& items, EventLevel level) {
    vessa::json::Value report = vessa::json::Value::object();
    vessa::json::Value data = vessa::json::Value::object();
    for (auto& [k, v] : items) {
        if (std::holds_alternative<std::monostate>(v)) data[k.text] = 1;
        else if (std::holds_alternative<int32_t>(v) || std::holds_alternative<int64_t>(v) ||
                 std::holds_alternative<float>(v) || std::holds_alternative<double>(v))
            data[k.text] = ValueJson(v);
        else data[k.text] = ValueText(v);
    }
    report["eventName"] = eventName;
    report["data"] = data;
    report["level"] = static_cast<int>(level);
    return report.dump();
}

// Separates three cases: a missing value is sent as "" at the given level, a present but empty one
// is redirected to the integer overload and loses its level, and other text passes unchanged.
// Without a Caller nothing is sent.
void ShuShu::DotEvent(const std::string& eventName, const std::string& field, const std::optional<std::string>& value,
                      EventLevel level) {
    if (!Caller) return;
    if (value && value->empty()) {
        DotEvent(eventName, field, int32_t{1}, EventLevel::Level_0);
        return;
    }
    Caller->ShuShuDotEvent(eventName, field, value.value_or(""), level);
}
// Numbers have no special case: 0 is sent as 0 at the given level, and the same holds for the
// float overload.
void ShuShu::DotEvent(const std::string& eventName, const std::string& field, int32_t value, EventLevel level) {
    if (Caller) Caller->ShuShuDotEvent(eventName, field, value, level);
}
void ShuShu::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    if (Caller) Caller->ShuShuDotEvent(eventName, field, value, level);
}
void ShuShu::DotEvent(const std::string& eventName, const ValueArray& values, EventLevel level) {
    if (Caller) Caller->ShuShuDotEvent(eventName, values, level);
}

}  // namespace Ostra
