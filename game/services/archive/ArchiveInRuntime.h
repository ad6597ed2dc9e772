#pragma once
// The archive runtime: one versioned JSON record per user, read (and upgraded) at Initialize and
// written at most once per frame. Device players keep it in a file, replaced atomically through a
// temporary file; the web player keeps it in one preferences entry.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SystemClock.h"
#include "game/services/archive/BaseBinding.h"

namespace BrindleArchive {

// A stored record written by a newer version of the game than this one: it is left as it is.
class ArchiveNewerVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InitializeParams {
    std::optional<vessa::DateTime> DateTimeNow;  // anchors the archive clock; the device time when absent
    std::string User;                            // the archive owner; "default" when empty
};

class ArchiveInRuntime;

// Each helper holds a back-reference to its runtime, cleared by Dispose.
class ArchivePart {
public:
    explicit ArchivePart(ArchiveInRuntime* archive) : Archive(archive) {}
    virtual ~ArchivePart() = default;
    ArchiveInRuntime* Archive;
    void Dispose() { Archive = nullptr; }
};

class ArchiveCreator : public ArchivePart {
public:
    using ArchivePart::ArchivePart;
    ArchivePtr Create();
};

class ArchiveUpdater : public ArchivePart {
public:
    using ArchivePart::ArchivePart;
    // Upgrades through every registered step; true when the record must be rewritten.
    bool Update(ArchivePtr& data);
};

class ArchiveReader : public ArchivePart {
public:
    using ArchivePart::ArchivePart;
    ArchivePtr Read();
};

class ArchiveWriter : public ArchivePart, public std::enable_shared_from_this<ArchiveWriter> {
public:
    using ArchivePart::ArchivePart;
    int32_t WriteID = 0;  // started asynchronous file writes
    std::string Buffer;   // the pending text; empty when nothing is pending
    int32_t InFlight = 0; // asynchronous writes not yet finished
    // Set when writing would destroy a stored text that could not be kept aside: save requests
    // are then dropped for the rest of the run.
    bool Blocked = false;

    void Write(ArchiveData& data, int32_t version, bool sync);
    // Starts writing the pending text (the runtime's per-frame update).
    void Flush();
};

class ArchiveOverWriter : public ArchivePart {
public:
    using ArchivePart::ArchivePart;
    void OverWrite(const std::string& user, const std::string& content);
};

class IArchive {
public:
    virtual ~IArchive() = default;
    virtual void Initialize(const InitializeParams& params) = 0;
    virtual bool UseFileMode() const = 0;
    virtual std::string GetCurrentFileSavePath() const = 0;
    virtual std::string GetCurrentPlayerPrefsKey() const = 0;
    virtual std::string GetFileSavePath(const std::string& user) const = 0;
    virtual std::string GetPlayerPrefsKey(const std::string& user) const = 0;
    virtual void OverWriteToLocalFile(const std::string& user, const std::string& content) = 0;
    virtual const std::string& User() const = 0;
    virtual int64_t TimestampNow() const = 0;
    virtual void Save() = 0;
};

class ArchiveInRuntime : public vessa::Behaviour, public IArchive {
public:
    // Name under which the game's binding is looked up (tests point it at their own binding).
    static inline std::string BindingTypeName = "BrindleArchive.Binding";

    static ArchiveInRuntime& Instance();
    static bool HasInstance();

    double DateTimeOffset = 0;  // Unix seconds of the anchor minus real time since start-up
    std::string _user;
    std::shared_ptr<ArchiveUpdater> Updater;
    std::shared_ptr<ArchiveReader> Reader;
    std::shared_ptr<ArchiveCreator> Creator;
    std::shared_ptr<ArchiveWriter> Writer;
    std::shared_ptr<ArchiveOverWriter> OverWriter;
    std::shared_ptr<BaseBinding> Binding;
    ArchivePtr RawData;

    void Initialize(const InitializeParams& params) override;
    bool UseFileMode() const override;
    std::string GetCurrentFileSavePath() const override { return GetFileSavePath(_user); }
    std::string GetCurrentPlayerPrefsKey() const override { return GetPlayerPrefsKey(_user); }
    std::string GetFileSavePath(const std::string& user) const override;
    std::string GetPlayerPrefsKey(const std::string& user) const override;
    void OverWriteToLocalFile(const std::string& user, const std::string& content) override;
    const std::string& User() const override { return _user; }
    int64_t TimestampNow() const override;
    void Save() override;

    // The temporary file of an asynchronous write started now: never the name of another write
    // of this run, even within one millisecond.
    std::string NextTempPath();

    // Whether save requests reach the storage (false when the stored text must be protected).
    bool CanSave() const { return Writer && !Writer->Blocked; }

    void Update() override;
    // A save still pending starts its write now; the storage finishes every write before exit.
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Refuses user names that could leave the data folder.
    static void CheckUser(const std::string& user);

private:
    void DisposeParts();
    void RemoveStaleTemporaries() const;
    static inline int64_t _lastTempStamp = 0;
};

}  // namespace BrindleArchive
