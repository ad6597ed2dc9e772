#pragma once
// Player preferences, files and folders, and the asynchronous text write.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vessa {

class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed key/value preferences kept in "<persistent data folder>/playerprefs.json", read on first
// use. Save() writes them atomically; quitting the application saves them too. A key holds one
// kind of value; setting another kind replaces it, and reading it as another kind gives the
// default. Engine::Reset drops what is in memory (unsaved changes included), so the next use
// reads the data folder again. A file that cannot be read is logged as an error, kept aside as
// "playerprefs.json.damaged" and replaced by empty preferences; a failed save is logged and
// retried by the next one.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

// Whole-file access. Texts are UTF-8 without a byte-order mark (one on input is dropped).
class File {
public:
    static bool Exists(const std::string& path);
    static std::string ReadAllText(const std::string& path);                 // throws IOError
    static void WriteAllText(const std::string& path, const std::string& text);  // truncates
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);  // truncates
    static bool Delete(const std::string& path);  // false when there was nothing to delete
    static void Move(const std::string& from, const std::string& to);  // replaces `to`
    static void Copy(const std::string& from, const std::string& to, bool overwrite);
    // Writes a sibling temporary file, flushes it to disk and renames it over `path`: a crash at
    // any moment leaves the old or the new content whole.
    static void ReplaceAtomic(const std::string& path, const std::string& text);

    // Writes on a worker thread (create or truncate, then flush to disk); `done(ok, error)` runs on
    // the main thread in a later frame. Writes are performed and reported in the order they began.
    using WriteDone = std::function<void(bool ok, const std::string& error)>;
    static void WriteAllTextAsync(const std::string& path, std::string text, WriteDone done);
};

class Directory {
public:
    static bool Exists(const std::string& path);
    static void CreateDirectory(const std::string& path);  // with every missing parent
    static bool Delete(const std::string& path, bool recursive);
    // Files (not folders) under `path`, sorted by path; with `recursive`, the whole tree.
    static std::vector<std::string> GetFiles(const std::string& path, bool recursive = false);
    static std::vector<std::string> GetDirectories(const std::string& path);
};

// Test control of the asynchronous writes: in manual mode a write does nothing until the test
// completes it, in the order the writes began. A completed or failed write is reported, as in
// automatic mode, at the start of the next frame. Engine::Reset drops waiting writes and leaves
// manual mode.
class AsyncWrites {
public:
    static void SetManual(bool manual);  // leaving manual mode starts the writes still waiting
    static size_t Pending();     // writes waiting for the test
    static bool CompleteNext();  // performs the oldest pending write now; false when none
    static bool FailNext(const std::string& error);  // reports the oldest pending write as failed, writing nothing
    static void CompleteAll();
    // Performs every write not yet finished (waiting or running) and delivers every completion
    // now, in the order the writes began. Runs when the application quits, so that no write
    // started before the exit is lost.
    static void FinishAll();
};

}  // namespace vessa
