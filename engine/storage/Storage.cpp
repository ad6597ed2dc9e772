/*
 * Performs file and folder operations on POSIX calls and std::filesystem, turning failures into
 * IOError with the path and the system's reason. Plain writes go straight into the target, while
 * ReplaceAtomic fills a temporary file beside it and renames it into place. Asynchronous writes
 * are started from the main thread, run in ticket order on workers, and report back through the
 * engine's posted calls. In manual mode they wait in a queue until they are completed or failed by
 * hand.
 */
#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/Engine.h"

namespace fs = std::filesystem;

namespace vessa {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw IOError(what + " " + Quoted(path) + ": " + std::strerror(err));
}
[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::error_code& ec) {
    throw IOError(what + " " + Quoted(path) + ": " + ec.message());
}

// A file descriptor closed on every path out of a scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the error close() gives (delayed write errors surface here).
    int Close() {
        int r = ::close(fd_);
        // Forgotten even when close() fails, so the destructor cannot close the number again after
        // another thread has been given it for a new file.
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::string ReadWhole(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Fail("cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail("cannot read", path, errno);
    // Opening a folder read-only succeeds, so it has to be refused here to give a clear error.
    if (S_ISDIR(st.st_mode)) Fail("cannot read", path, EISDIR);
    std::string data;
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // grows meanwhile or reports size 0 is still read in full.
    if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path, errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    return data;
}

// write() may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
// remaining 6. Returns 0 or the errno value, leaving the clean-up to the caller.
int WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Truncates the target on opening, so the old content is gone before the new is written and a
// failure can leave a partial file. Use ReplaceAtomic where the old content must survive. With
// flush, the data is forced to disk before closing.
void WriteWhole(const std::string& path, const char* data, size_t size, bool flush = false) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) Fail("cannot open", path, errno);
    if (int err = WriteFully(fd.get(), data, size)) Fail("cannot write", path, err);
    if (flush && ::fsync(fd.get()) != 0) Fail("cannot flush", path, errno);
    if (int err = fd.Close()) Fail("cannot write", path, err);
}

std::string ParentOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.json" has no parent part and lies in the current folder.
    return parent.empty() ? std::string(".") : parent.string();
}

// A name beside `path` that no other writer (thread or process) picks at the same moment.
std::string TempNameFor(const std::string& path) {
    // The counter separates calls within a process and the process id separates processes. The
    // salt helps when an id is reused and a leftover file has the same id and count.
    static std::atomic<uint64_t> counter{0};
    static const uint64_t salt = std::random_device{}();
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(salt % 1000000);
}

}  // namespace

// ---- File ----

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string File::ReadAllText(const std::string& path) {
    std::string text = ReadWhole(path);
    // Drops a UTF-8 byte order mark, which a parser could take for content. ReadAllBytes keeps it.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    WriteWhole(path, text.data(), text.size());
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path) {
    std::string data = ReadWhole(path);
    return std::vector<uint8_t>(data.begin(), data.end());
}

void File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Returns false when there was nothing to delete and throws when something is there but cannot be
// removed. A symbolic link is removed itself, not its target.
bool File::Delete(const std::string& path) {
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) {
        // A missing file, or a path that runs through something that is not a folder, counts as
        // absent; other errors are reported.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            Fail("cannot delete", path, ec);
        return false;
    }
    if (st.type() == fs::file_type::directory) Fail("cannot delete", path, EISDIR);
    if (::unlink(path.c_str()) != 0) {
        // The file vanished after the status check, which is the same result as not finding it.
        if (errno == ENOENT) return false;
        Fail("cannot delete", path, errno);
    }
    return true;
}

// Replaces an existing target file. Both paths are checked first so that only regular files are
// moved and never onto a folder.
void File::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) Fail("cannot move", from, ec ? ec.value() : ENOENT);
    if (fs::is_directory(to, ec)) Fail("cannot move onto", to, EISDIR);
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) Fail("cannot move " + Quoted(from) + " to", to, errno);
    // Another file system: copy beside the target atomically, then drop the source.
    ReplaceAtomic(to, ReadWhole(from));
    // If this fails, the target is already complete and the source still exists, so both copies
    // remain.
    if (::unlink(from.c_str()) != 0) Fail("cannot delete", from, errno);
}

void File::Copy(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) Fail("cannot copy", from, ec ? ec.value() : ENOENT);
    if (fs::is_directory(to, ec)) Fail("cannot copy onto", to, EISDIR);
    if (!overwrite && fs::exists(to, ec)) Fail("cannot copy onto", to, EEXIST);
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec);
    if (ec) Fail("cannot copy " + Quoted(from) + " to", to, ec);
}

// The order matters: write, flush, close, rename, flush the folder. Renaming before the data is on
// disk could leave the real name on incomplete content after a crash. Until the rename, each
// failure leaves the old file as it was.
void File::ReplaceAtomic(const std::string& path, const std::string& text) {
    const std::string temp = TempNameFor(path);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) Fail("cannot create", temp, errno);
    // The error code arrives by value, so the unlink cannot overwrite it before it is reported.
    auto abandon = [&](const std::string& what, int err) {
        ::unlink(temp.c_str());
        Fail(what, temp, err);
    };
    // The replacement keeps the permissions of the file it replaces.
    struct stat st {};
    // Without this the new file would get the default mode, 0666 less the umask. If no regular
    // file is there yet, that default stands.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd.get(), st.st_mode & 07777);
    if (int err = WriteFully(fd.get(), text.data(), text.size())) abandon("cannot write", err);
    if (::fsync(fd.get()) != 0) abandon("cannot flush", errno);
    if (int err = fd.Close()) abandon("cannot write", err);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", path, err);
    }
    // The rename itself reaches the disk only with its folder.
    const std::string folder = ParentOf(path);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        int err = errno;
        // Some file systems cannot flush a folder and answer with these codes, which is accepted.
        // Any other error throws although the new content is already in place, because it might
        // not outlast a power loss.
        if (err != EINVAL && err != EROFS) Fail("cannot flush folder", folder, err);
    }
}

// ---- Directory ----

bool Directory::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

void Directory::CreateDirectory(const std::string& path) {
    std::error_code ec;
    // A folder that already exists is not an error, so callers can run this before each save.
    fs::create_directories(path, ec);
    if (ec) Fail("cannot create folder", path, ec);
    if (!fs::is_directory(path, ec)) Fail("cannot create folder", path, EEXIST);
}

bool Directory::Delete(const std::string& path, bool recursive) {
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return false;
    // The status does not follow links, so a symbolic link to a folder is refused here as well.
    if (st.type() != fs::file_type::directory) Fail("cannot delete folder", path, ENOTDIR);
    if (recursive) {
        fs::remove_all(path, ec);
        if (ec) Fail("cannot delete folder", path, ec);
        return true;
    }
    // rmdir() removes only an empty folder, so a non-recursive delete throws when anything is left
    // inside.
    if (::rmdir(path.c_str()) != 0) Fail("cannot delete folder", path, errno);
    return true;
}

std::vector<std::string> Directory::GetFiles(const std::string& path, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) Fail("cannot list", path, ec ? ec.value() : ENOENT);
    std::vector<std::string> files;
    auto take = [&](const fs::directory_entry& e) {
        // A separate error code per entry: one that cannot be examined is left out of the list
        // without ending the scan.
        std::error_code fec;
        if (e.is_regular_file(fec)) files.push_back(e.path().string());
    };
    if (recursive) {
        fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
        if (ec) Fail("cannot list", path, ec);
        for (; it != end; it.increment(ec)) {
            if (ec) Fail("cannot list", path, ec);
            take(*it);
        }
    } else {
        fs::directory_iterator it(path, ec), end;
        if (ec) Fail("cannot list", path, ec);
        for (; it != end; it.increment(ec)) {
            if (ec) Fail("cannot list", path, ec);
            take(*it);
        }
    }
    // Directory iteration has no defined order; sorting gives the same list on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> Directory::GetDirectories(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) Fail("cannot list", path, ec ? ec.value() : ENOENT);
    std::vector<std::string> dirs;
    fs::directory_iterator it(path, ec), end;
    if (ec) Fail("cannot list", path, ec);
    for (; it != end; it.increment(ec)) {
        if (ec) Fail("cannot list", path, ec);
        std::error_code dec;
        if (it->is_directory(dec)) dirs.push_back(it->path().string());
    }
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

// ---- asynchronous text writes ----
//
// Each write gets a ticket when it begins; the bodies run on worker threads strictly in ticket
// order, so two writes to one path land in the order they began. The completion is posted to the
// engine when the write begins and joins its worker before calling back: it arrives in a later
// frame, in begin order, whatever the speed of the disk (headless runs stay deterministic).
namespace {

// The worker uses the job through a raw pointer, so the job must outlive it; the destructor joins
// for that reason. The results may be read once the worker has been joined.
struct WriteJob {
    std::string path, text;
    File::WriteDone done;
    std::thread worker;
    bool ok = false;
    bool delivered = false;
    std::string error;
    ~WriteJob() {
        if (worker.joinable()) worker.join();
    }
};

struct AsyncState {
    std::mutex mutex;
    std::condition_variable turn;
    uint64_t nextTicket = 0;  // main thread only
    uint64_t served = 0;      // under `mutex`
    // The rest is touched by the main thread only.
    bool manual = false;
    std::deque<std::shared_ptr<WriteJob>> waiting;   // manual mode: not yet performed
    std::vector<std::shared_ptr<WriteJob>> running;  // started, completion not yet delivered
    uint64_t generation = 0;                         // bumped by Engine::Reset
};

AsyncState& AS() {
    static AsyncState* s = new AsyncState();  // workers may outlive static destruction
    return *s;
}

// Exceptions are turned into a result here. One that escaped on a worker would end the program.
// The text is freed at once, as the job may live on until its completion is delivered.
void Perform(WriteJob& job) {
    try {
        WriteWhole(job.path, job.text.data(), job.text.size(), true);
        job.ok = true;
    } catch (const std::exception& e) {
        job.ok = false;
        job.error = e.what();
    }
    job.text.clear();
    job.text.shrink_to_fit();
}

// Runs `job` once every write that began before it has finished.
void PerformInTurn(WriteJob& job, uint64_t ticket) {
    auto& s = AS();
    {
        std::unique_lock lock(s.mutex);
        // With tickets 0, 1 and 2 started, the third worker sleeps until served reaches 2. The
        // lock is released before the write, so the disk work does not block others at the mutex.
        s.turn.wait(lock, [&] { return s.served == ticket; });
    }
    Perform(job);
    {
        std::lock_guard lock(s.mutex);
        s.served++;
    }
    // Each waiter looks for a different number, so all must wake; waking just one could pick a
    // worker whose turn has not come.
    s.turn.notify_all();
}

// Both the posted call and FinishAll can get here, and the delivered flag lets the callback run
// once. The reference must not be to an element of running, since the erase below would shift or
// destroy it.
void Deliver(const std::shared_ptr<WriteJob>& job) {
    auto& s = AS();
    if (job->delivered) return;
    job->delivered = true;
    // The join comes before ok and error are read, as the worker writes both.
    if (job->worker.joinable()) job->worker.join();
    std::erase(s.running, job);
    if (job->done) job->done(job->ok, job->error);
}

void PostCompletion(std::shared_ptr<WriteJob> job) {
    // Remembered so that a completion posted before a reset is ignored after it.
    uint64_t generation = AS().generation;
    AS().running.push_back(job);
    Engine::Post([job = std::move(job), generation] {
        if (generation == AS().generation) Deliver(job);
    });
}

void StartWorker(std::shared_ptr<WriteJob> job) {
    auto& s = AS();
    uint64_t ticket = s.nextTicket++;
    try {
        // The ticket was taken on the main thread, so the order is fixed by the calls and not by
        // which worker gets going first. The running list keeps the job behind the raw pointer
        // alive.
        job->worker = std::thread([raw = job.get(), ticket] { PerformInTurn(*raw, ticket); });
    } catch (const std::system_error&) {
        PerformInTurn(*job, ticket);  // no thread to be had: write here rather than not at all
    }
    PostCompletion(std::move(job));
}

// Started writes are finished but their callbacks are dropped, and queued ones are never written.
// The ticket counters are kept: after the joins every ticket taken has been served, so numbering
// simply continues.
void DropAsyncState() {
    auto& s = AS();
    s.generation++;
    for (auto& job : s.running)
        if (job->worker.joinable()) job->worker.join();
    s.running.clear();
    s.waiting.clear();
    s.manual = false;
}

void EnsureAsyncHook() {
    static bool hooked = [] {
        Engine::AddHook(Hook::Reset, DropAsyncState);
        Engine::AddHook(Hook::Quit, [] { AsyncWrites::FinishAll(); });
        return true;
    }();
    (void)hooked;
}

}  // namespace

void File::WriteAllTextAsync(const std::string& path, std::string text, WriteDone done) {
    EnsureAsyncHook();
    auto job = std::make_shared<WriteJob>();
    job->path = path;
    job->text = std::move(text);
    job->done = std::move(done);
    // A queued job has no ticket yet. It gets one when it is performed, so a waiting job cannot
    // hold up others.
    if (AS().manual)
        AS().waiting.push_back(std::move(job));
    else
        StartWorker(std::move(job));
}

// Leaving manual mode starts the queued writes in the order they were requested.
void AsyncWrites::SetManual(bool manual) {
    EnsureAsyncHook();
    auto& s = AS();
    s.manual = manual;
    if (manual) return;
    while (!s.waiting.empty()) {
        auto job = std::move(s.waiting.front());
        s.waiting.pop_front();
        StartWorker(std::move(job));
    }
}

size_t AsyncWrites::Pending() { return AS().waiting.size(); }

bool AsyncWrites::CompleteNext() {
    auto& s = AS();
    if (s.waiting.empty()) return false;
    auto job = std::move(s.waiting.front());
    s.waiting.pop_front();
    // Writes on the calling thread, after waiting for any earlier worker. The callback still
    // arrives later through the posted completion.
    PerformInTurn(*job, s.nextTicket++);
    PostCompletion(std::move(job));
    return true;
}

// Reports the given error without touching the disk. No ticket is taken, because one that is never
// served would block each write after it.
bool AsyncWrites::FailNext(const std::string& error) {
    auto& s = AS();
    if (s.waiting.empty()) return false;
    auto job = std::move(s.waiting.front());
    s.waiting.pop_front();
    job->ok = false;
    job->error = error;
    PostCompletion(std::move(job));
    return true;
}

void AsyncWrites::CompleteAll() {
    while (CompleteNext()) {
    }
}

// Delivers callbacks at once instead of in a later frame; the posted calls then find them
// delivered and do nothing. The 64 rounds bound the loop when callbacks keep starting new writes.
void AsyncWrites::FinishAll() {
    CompleteAll();
    // A completion may start another write (a newer text); finish those too.
    for (int guard = 0; guard < 64 && !AS().running.empty(); ++guard) {
        // Works on a copy, since Deliver erases from the running list and a callback may add to
        // it.
        std::vector<std::shared_ptr<WriteJob>> jobs = AS().running;
        for (auto& job : jobs) Deliver(job);
        CompleteAll();
    }
}

}  // namespace vessa
