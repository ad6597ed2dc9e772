#include "game/services/archive/ArchiveInRuntime.h"
#include "engine/core/ComponentRegistration.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"

namespace BrindleArchive {
namespace {

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}
vessa::Ref<ArchiveInRuntime>& Stored() {
    static vessa::Ref<ArchiveInRuntime> instance;
    return instance;
}

std::string Format(std::string text, std::initializer_list<std::string> args) {
    int i = 0;
    for (const std::string& a : args) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + a.size()))
            text.replace(at, mark.size(), a);
    }
    return text;
}

const char* PlatformName(vessa::RuntimePlatform p) {
    switch (p) {
        case vessa::RuntimePlatform::OSXEditor: return "OSXEditor";
        case vessa::RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case vessa::RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case vessa::RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case vessa::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case vessa::RuntimePlatform::Android: return "Android";
        case vessa::RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case vessa::RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case vessa::RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    }
    return "Unknown";
}

const char* kPrefix = "/__brindle.archive.";

// A stored text of a version above the latest registered one, written by a newer game.
class NewerVersion : public std::exception {
public:
    explicit NewerVersion(int32_t version) : version(version) {}
    int32_t version;
};

// Parses a stored text into the registered record of its version.
ArchivePtr ParseRecord(BaseBinding& binding, const std::string& text) {
    auto plain = vessa::json::FromJson<ArchiveData>(text);
    if (plain.__Version > binding.LatestVersion()) throw NewerVersion(plain.__Version);
    const ArchiveBindingItem& item = binding.GetVersionBinding(plain.__Version);
    std::unique_ptr<vessa::reflect::Dynamic> obj = vessa::json::FromJson(text, item.DataType);
    auto* record = dynamic_cast<ArchiveData*>(obj.get());
    if (!record) throw std::runtime_error("存档数据类型无法创建：" + item.DataType);
    obj.release();
    return ArchivePtr(record);
}

}  // namespace

// ---- runtime ----------------------------------------------------------------------------------

ArchiveInRuntime& ArchiveInRuntime::Instance() {
    if (auto* live = Stored().get(); live && !live->IsDestroying()) return *live;
    std::lock_guard lock(InstanceLock());
    if (auto* live = Stored().get(); live && !live->IsDestroying()) return *live;
    vessa::Figment* host = vessa::Figment::Create("BRINDLE_ARCHIVE");
    vessa::Object::DontDestroyOnLoad(host);
    auto& runtime = host->AddComponent<ArchiveInRuntime>();
    runtime.OverWriter = std::make_shared<ArchiveOverWriter>(&runtime);
    Stored() = vessa::Ref<ArchiveInRuntime>(&runtime);
    return runtime;
}

bool ArchiveInRuntime::HasInstance() {
    auto* live = Stored().get();
    return live && !live->IsDestroying();
}

void ArchiveInRuntime::CheckUser(const std::string& user) {
    if (user.find('.') != std::string::npos) throw std::runtime_error("存档用户名不支持'.'符号");
    if (user.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        throw std::runtime_error("存档用户名不支持路径分隔符或空字符");
}

void ArchiveInRuntime::Initialize(const InitializeParams& params) {
    vessa::DateTime now = params.DateTimeNow ? *params.DateTimeNow : vessa::DateTime::Now();
    std::string user = params.User.empty() ? std::string("default") : params.User;
    CheckUser(user);
    // The archive clock runs on real time in every mode: stored stamps never run ahead of the
    // device clock, also when headless frames are stepped faster than real time.
    DateTimeOffset = double(now.ToUnixMilliseconds()) / 1000.0 - vessa::SystemClock::RealSecondsSinceStartup();

    auto binding = vessa::reflect::Registry::Get().CreateAs<BaseBinding>(BindingTypeName);
    if (!binding) throw std::runtime_error("未生成Binding,打开存档管理 'Brindle/Archive/存档管理' 会自动构建");

    const bool writesInFlight = Writer && Writer->InFlight > 0;
    DisposeParts();
    _user = user;
    Binding = std::shared_ptr<BaseBinding>(binding.release());
    Creator = std::make_shared<ArchiveCreator>(this);
    Reader = std::make_shared<ArchiveReader>(this);
    Writer = std::make_shared<ArchiveWriter>(this);
    Updater = std::make_shared<ArchiveUpdater>(this);
    if (UseFileMode()) {
        vessa::Directory::CreateDirectory(vessa::Application::persistentDataPath());
        if (!writesInFlight) RemoveStaleTemporaries();
    }
    RawData.reset();  // a failed read leaves no record of another user to save over this one
    RawData = Reader->Read();
}

bool ArchiveInRuntime::UseFileMode() const {
    switch (vessa::Application::platform()) {
        case vessa::RuntimePlatform::WindowsPlayer:
        case vessa::RuntimePlatform::IPhonePlayer:
        case vessa::RuntimePlatform::Android:
        // Desktop builds and editors keep the archive in a file like the device players.
        case vessa::RuntimePlatform::LinuxPlayer:
        case vessa::RuntimePlatform::LinuxEditor:
        case vessa::RuntimePlatform::OSXPlayer:
        case vessa::RuntimePlatform::OSXEditor:
        case vessa::RuntimePlatform::WindowsEditor: return true;
        case vessa::RuntimePlatform::WebGLPlayer: return false;
    }
    throw std::runtime_error(Format("未适配的平台：{0}", {PlatformName(vessa::Application::platform())}));
}

std::string ArchiveInRuntime::GetFileSavePath(const std::string& user) const {
    return vessa::Application::persistentDataPath() + kPrefix + user + ".bin";
}

std::string ArchiveInRuntime::GetPlayerPrefsKey(const std::string& user) const { return "_brindle.archive." + user; }

void ArchiveInRuntime::OverWriteToLocalFile(const std::string& user, const std::string& content) {
    if (!OverWriter) OverWriter = std::make_shared<ArchiveOverWriter>(this);
    OverWriter->OverWrite(user, content);
}

int64_t ArchiveInRuntime::TimestampNow() const {
    return static_cast<int64_t>((DateTimeOffset + vessa::SystemClock::RealSecondsSinceStartup()) * 1000.0);
}

void ArchiveInRuntime::Save() {
    if (!Writer || !RawData) return;
    Writer->Write(*RawData, Binding->LatestVersion(), false);
}

std::string ArchiveInRuntime::NextTempPath() {
    int64_t stamp = std::max(TimestampNow(), _lastTempStamp + 1);
    _lastTempStamp = stamp;
    return Format("{0}/__brindle.archive.{1}.{2}.tmp",
                  {vessa::Application::persistentDataPath(), _user, std::to_string(stamp)});
}

void ArchiveInRuntime::RemoveStaleTemporaries() const {
    // Left by a run that ended while writing; never read.
    const std::string head = std::string(kPrefix + 1) + _user + ".";
    for (const std::string& file : vessa::Directory::GetFiles(vessa::Application::persistentDataPath())) {
        std::string name = std::filesystem::path(file).filename().string();
        if (name.size() <= head.size() + 4 || name.compare(0, head.size(), head) != 0) continue;
        if (name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        std::string stamp = name.substr(head.size(), name.size() - head.size() - 4);
        if (stamp.empty() || stamp.find_first_not_of("0123456789") != std::string::npos) continue;
        try {
            vessa::File::Delete(file);
        } catch (const std::exception& e) {
            vessa::Debug::LogWarning(std::string("[Archive] 无法删除临时文件：") + e.what());
        }
    }
}

void ArchiveInRuntime::Update() {
    if (Writer) Writer->Flush();
}

void ArchiveInRuntime::OnApplicationQuit() {
    if (Writer) Writer->Flush();
}

void ArchiveInRuntime::DisposeParts() {
    for (ArchivePart* part : {static_cast<ArchivePart*>(Reader.get()), static_cast<ArchivePart*>(Updater.get()),
                              static_cast<ArchivePart*>(Writer.get()), static_cast<ArchivePart*>(Creator.get())})
        if (part) part->Dispose();
    Reader.reset();
    Updater.reset();
    Writer.reset();
    Creator.reset();
}

void ArchiveInRuntime::OnDestroy() { DisposeParts(); }

// ---- creator, updater, reader -----------------------------------------------------------------

ArchivePtr ArchiveCreator::Create() {
    const ArchiveBindingItem& item = Archive->Binding->GetLatestVersionBindingItem();
    vessa::Debug::Log(Format("[Archive][构建存档] 用户名：{0} 版本号： {1} 数据类型：{2}",
                             {Archive->User(), std::to_string(item.Version), item.DataType}));
    ArchivePtr record = item.Creator();
    record->__InitialVersion = item.Version;
    record->__CreateTimeStampMs = Archive->TimestampNow();
    return record;
}

bool ArchiveUpdater::Update(ArchivePtr& data) {
    BaseBinding& binding = *Archive->Binding;
    const int32_t latest = binding.LatestVersion();
    if (data->__Version == latest) return false;
    std::vector<int32_t> chain;
    for (int32_t v : binding.VersionHistory())
        if (v >= data->__Version && v <= latest) chain.push_back(v);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        vessa::Debug::Log(Format("[Archive][存档升级] 用户：{0} 从 {1}-->{2}",
                                 {Archive->User(), std::to_string(chain[i]), std::to_string(chain[i + 1])}));
        const ArchiveBindingItem& next = binding.GetVersionBinding(chain[i + 1]);
        if (!next.Updater) continue;
        ArchivePtr upgraded = next.Updater(data);
        if (!upgraded) throw std::runtime_error("存档升级失败：版本 " + std::to_string(chain[i + 1]) + " 的升级返回空");
        // When and under which version the record began does not change with its shape.
        upgraded->__CreateTimeStampMs = data->__CreateTimeStampMs;
        upgraded->__InitialVersion = data->__InitialVersion;
        data = std::move(upgraded);
    }
    return true;
}

ArchivePtr ArchiveReader::Read() {
    ArchiveInRuntime& rt = *Archive;
    const bool fileMode = rt.UseFileMode();
    std::string text;
    if (fileMode) {
        const std::string path = rt.GetCurrentFileSavePath();
        if (!vessa::File::Exists(path)) return rt.Creator->Create();
        text = vessa::File::ReadAllText(path);
    } else {
        const std::string key = rt.GetCurrentPlayerPrefsKey();
        if (!vessa::PlayerPrefs::HasKey(key)) return rt.Creator->Create();
        text = vessa::PlayerPrefs::GetString(key);
    }

    ArchivePtr record;
    try {
        vessa::json::RangeNotes clamped;
        record = ParseRecord(*rt.Binding, text);
        // Numbers that did not fit their fields were clamped; the rest of the record stands.
        for (const std::string& note : clamped.notes())
            vessa::Debug::LogError(Format("[Archive] 用户 {0} 的存档中有数值超出范围，已限定：{1}", {rt.User(), note}));
    } catch (const NewerVersion& newer) {
        // Not damage: a newer game wrote it. Leave it as it is and open nothing over it.
        const std::string message =
            Format("[Archive] 用户 {0} 的存档由更新版本的游戏写入（存档版本 {1}，本游戏支持到 {2}），已原样保留，请更新游戏",
                   {rt.User(), std::to_string(newer.version), std::to_string(rt.Binding->LatestVersion())});
        vessa::Debug::LogError(message);
        throw ArchiveNewerVersionError(message);
    } catch (const std::exception& e) {
        // A damaged archive must not stop every later start: keep it aside and begin afresh.
        std::string aside;
        try {
            if (fileMode) {
                const std::string path = rt.GetCurrentFileSavePath();
                aside = path + ".damaged";
                if (vessa::File::Exists(aside)) aside += "." + std::to_string(rt.TimestampNow());
                vessa::File::Move(path, aside);
            } else {
                const std::string key = rt.GetCurrentPlayerPrefsKey();
                aside = key + ".damaged";
                vessa::PlayerPrefs::SetString(aside, text);
                vessa::PlayerPrefs::DeleteKey(key);
                vessa::PlayerPrefs::Save();
            }
        } catch (const std::exception& asideError) {
            // Nowhere to keep it (a read-only data folder): play on a fresh record in memory and
            // write nothing, so the damaged text stays where it is.
            rt.Writer->Blocked = true;
            vessa::Debug::LogError(Format("[Archive] 用户 {0} 的存档无法读取，也无法另存（{1}）：本次使用新存档，进度无法保存。原因：{2}",
                                          {rt.User(), asideError.what(), e.what()}));
            return rt.Creator->Create();
        }
        vessa::Debug::LogError(Format("[Archive] 用户 {0} 的存档无法读取，已另存为 {1}，将使用新存档。原因：{2}",
                                      {rt.User(), aside, e.what()}));
        return rt.Creator->Create();
    }

    if (rt.Updater->Update(record)) {
        rt.Writer->Write(*record, rt.Binding->LatestVersion(), fileMode);
    }
    return record;
}

// ---- writer -----------------------------------------------------------------------------------

void ArchiveWriter::Write(ArchiveData& data, int32_t version, bool sync) {
    if (Blocked) return;
    data.__Version = version;
    data.__WriteTimeStampMs = Archive->TimestampNow();
    Buffer = vessa::json::ToJson(static_cast<const vessa::reflect::Dynamic&>(data));
    if (!sync) return;
    std::string text = std::move(Buffer);
    Buffer.clear();
    if (Archive->UseFileMode()) {
        vessa::File::ReplaceAtomic(Archive->GetCurrentFileSavePath(), text);
    } else {
        vessa::PlayerPrefs::SetString(Archive->GetCurrentPlayerPrefsKey(), text);
        vessa::PlayerPrefs::Save();
    }
}

void ArchiveWriter::Flush() {
    if (!Archive || Buffer.empty()) return;
    std::string text = std::move(Buffer);
    Buffer.clear();
    if (!Archive->UseFileMode()) {
        vessa::PlayerPrefs::SetString(Archive->GetCurrentPlayerPrefsKey(), text);
        vessa::PlayerPrefs::Save();
        return;
    }
    const int32_t id = ++WriteID;
    const std::string path = Archive->GetCurrentFileSavePath();
    const std::string temp = Archive->NextTempPath();
    ++InFlight;
    std::weak_ptr<ArchiveWriter> self = weak_from_this();
    vessa::File::WriteAllTextAsync(temp, std::move(text), [self, id, path, temp](bool ok, const std::string& error) {
        auto writer = self.lock();
        if (writer) --writer->InFlight;
        const bool newest = writer && writer->Archive && id >= writer->WriteID;
        try {
            if (ok && newest) {
                // rename(2) over the archive: a crash leaves the old or the new text, never none.
                vessa::File::Move(temp, path);
                return;
            }
            vessa::File::Delete(temp);
        } catch (const std::exception& e) {
            vessa::Debug::LogError(std::string("[Archive] 存档写入失败：") + e.what());
            return;
        }
        if (!ok) vessa::Debug::LogError("[Archive] 存档写入失败：" + error);
    });
}

void ArchiveOverWriter::OverWrite(const std::string& user, const std::string& content) {
    ArchiveInRuntime::CheckUser(user);
    if (Archive->UseFileMode()) {
        vessa::File::ReplaceAtomic(Archive->GetFileSavePath(user), content);
    } else {
        vessa::PlayerPrefs::SetString(Archive->GetPlayerPrefsKey(user), content);
        vessa::PlayerPrefs::Save();
    }
}

}  // namespace BrindleArchive

VESSA_COMPONENT(BrindleArchive::ArchiveInRuntime, "BrindleArchive.ArchiveInRuntime")
