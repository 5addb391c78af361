#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/FileOperations.h"

namespace engine {

// The player's persistent key-value store: one file in the data folder mapping keys to stored text.
// Changes live in memory until Save() writes the whole map atomically (temporary file, flush, fsync,
// rename). The file that was replaced is kept as a backup, and a file that fails its checksum or does
// not parse is set aside and the backup used, so a torn or damaged write never loses the last good data.
// A save that fails at any step leaves the previous good file in place, logs the step and the error,
// and stays pending for the next flush.
class KeyValueStore {
public:
    // Where a write has got to; tests use it to interrupt a write at a chosen point.
    enum class WriteStage { TempOpened, HalfWritten, TempSynced, BackupLinked, Renamed };
    using WriteObserver = std::function<void(WriteStage)>;

    // A store that never touches the disk (tests and tools).
    KeyValueStore();
    // Loads `file` (or its backup) now; a missing file is an empty store. `files` must outlive the store.
    explicit KeyValueStore(std::filesystem::path file, FileOperations& files = FileOperations::Posix());
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    // Flushes pending changes.
    ~KeyValueStore();

    static constexpr const char* FILE_NAME = "profile.kv";

    // The process-wide store the game uses; an in-memory one until Open or SetDefault is called.
    static KeyValueStore& Default();
    // Opens FILE_NAME in `dataDir` as the default store, flushing the previous default first.
    static KeyValueStore& OpenDefault(const std::filesystem::path& dataDir);
    static void SetDefault(std::shared_ptr<KeyValueStore> store);

    const std::filesystem::path& file() const { return file_; }
    bool IsPersistent() const { return !file_.empty(); }

    bool HasKey(std::string_view key) const;
    std::optional<std::string> Get(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Size() const { return entries_.size(); }
    const std::map<std::string, std::string, std::less<>>& Entries() const { return entries_; }

    bool IsDirty() const { return dirty_; }
    // Writes pending changes to disk; true when the file holds the current map afterwards.
    bool Save();
    // Seconds of real time after the first unsaved change when the scheduled flush writes.
    static constexpr double AUTO_FLUSH_DELAY = 1.0;
    // The store's own schedule: saves once AUTO_FLUSH_DELAY has passed since the first unsaved change,
    // and after a failed save once that long has passed since the failure.
    void Poll(double realTimeNow);

    // Where the last load came from, for logs and tests.
    enum class LoadSource { None, Main, Backup, Temporary };
    LoadSource loadedFrom() const { return loadedFrom_; }

    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

    // The encoded file text of a map, and its reading; exposed for tests of damaged files.
    static std::string Encode(const std::map<std::string, std::string, std::less<>>& entries);
    static bool Decode(std::string_view text, std::map<std::string, std::string, std::less<>>& entries,
                       std::string& error);

private:
    void Load();
    bool TryLoad(const std::filesystem::path& path, std::string& error);
    void MarkDirty();
    // Each step returns false with `failure` set to "<step> failed: <reason>".
    bool WriteWhole(const std::filesystem::path& path, std::string_view text, const std::string& what,
                    bool notify, std::string& failure);
    bool ReadWhole(const std::filesystem::path& path, std::string& out, int& error);
    bool ReplaceBackup(std::string& failure);
    bool SyncFolder(std::string& failure);
    void ReportFailure(const std::string& failure);
    void Notify(WriteStage stage) const {
        if (observer_) observer_(stage);
    }

    std::filesystem::path file_;
    FileOperations* files_ = &FileOperations::Posix();
    std::map<std::string, std::string, std::less<>> entries_;
    bool dirty_ = false;
    std::optional<double> dirtySince_;
    double lastPoll_ = 0;
    LoadSource loadedFrom_ = LoadSource::None;
    // The main file failed to load and could not be set aside: it must not become the backup.
    bool mainDamaged_ = false;
    bool copyBackupNoted_ = false;
    // The failure last logged, so a save that keeps failing the same way logs it once.
    std::string lastFailure_;
    WriteObserver observer_;
};

}  // namespace engine
