#pragma once
// The static door to the save archive.
#include <memory>
#include <string>

#include "game/services/archive/ArchiveInRuntime.h"

namespace BrindleArchive {

class ArchiveVer1001;

class Archive {
public:
    static void Initialize(const InitializeParams& params) { ArchiveInRuntime::Instance().Initialize(params); }
    // The current record; fails before Initialize.
    static ArchiveVer1001& Data();
    template <class T> static std::shared_ptr<T> DataAs() {
        auto& rt = ArchiveInRuntime::Instance();
        if (!rt.RawData) throw std::runtime_error(kNotInitialized);
        return std::dynamic_pointer_cast<T>(rt.RawData);
    }
    static bool IsInitialized() { return ArchiveInRuntime::HasInstance() && ArchiveInRuntime::Instance().RawData != nullptr; }
    // Serialises the record now; the archive writes it at its next frame.
    static void Save() { ArchiveInRuntime::Instance().Save(); }
    static void OverWriteToLocalFile(const std::string& user, const std::string& content) {
        ArchiveInRuntime::Instance().OverWriteToLocalFile(user, content);
    }

    static constexpr const char* kNotInitialized = "未执行初始化，Archive.Initialize(InitializeParams param)";
};

}  // namespace BrindleArchive
