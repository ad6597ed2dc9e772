#pragma once
// Analytics payloads: the bag's report map, the report builder, the dot-event dispatcher.
#include <map>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "sdk/core/BaseSdk.h"

namespace Ostra {

class KVItemsExtension {
public:
    // Text keys in bag order; values: empty → 1, numbers kept, bools "true"/"false", else text.
    static vessa::json::OrderedMap<std::string, SdkValue> ToTrackDictionaryData(const KVItems& items);
};

// Builds {"eventName", "data", "level"} reports and data objects; reuses its two values, so one
// builder serves one caller at a time.
class ReportDataCreator {
public:
    vessa::json::Value Result = vessa::json::Value::object();
    vessa::json::Value Data = vessa::json::Value::object();

    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, const std::string& value, EventLevel level);
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, float value, EventLevel level);
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, int32_t value, EventLevel level);
    std::string CreateReportJson(const std::string& eventName, const ValueArray& values, EventLevel level);
    std::string CreateDataReportJson(const std::string& fieldName, const std::string& value, EventLevel level);
    std::string CreateDataReportJson(const std::string& fieldName, int32_t value, EventLevel level);
    std::string CreateDataReportJson(const std::string& fieldName, float value, EventLevel level);
    std::string CreateDataReportJson(const ValueArray& values, EventLevel level);

    // The report of a bag as a backend sends it to the host side.
    static std::string TrackReport(const std::string& eventName, const KVItems& items, EventLevel level);

private:
    void Clear();
    void PutField(const std::string& fieldName, vessa::json::Value value);
    void PutPairs(const ValueArray& values);
    std::string Report(const std::string& eventName, EventLevel level);
};

class IShuShuDotEventCaller {
public:
    virtual ~IShuShuDotEventCaller() = default;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& data, const std::string& value, EventLevel level) = 0;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& data, float value, EventLevel level) = 0;
    virtual void ShuShuDotEvent(const std::string& eventName, const std::string& data, int32_t value, EventLevel level) = 0;
    virtual void ShuShuDotEvent(const std::string& eventName, const ValueArray& values, EventLevel level) = 0;
};

class ShuShu {
public:
    std::shared_ptr<IShuShuDotEventCaller> Caller;
    explicit ShuShu(std::shared_ptr<IShuShuDotEventCaller> caller) : Caller(std::move(caller)) {}
    // An empty text (present but empty) goes out as the integer 1 at Level_0.
    void DotEvent(const std::string& eventName, const std::string& field, const std::optional<std::string>& value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, int32_t value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    void DotEvent(const std::string& eventName, const ValueArray& values, EventLevel level);
};

}  // namespace Ostra
