#pragma once

#include <cstdint>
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
    // A real profile is a few kilobytes; a file larger than this is not one and is set aside unread.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;

    // The process-wide store the game uses; an in-memory one until Open or SetDefault is called.
    static KeyValueStore& Default();
    // Opens FILE_NAME in `dataDir` as the default store, flushing the previous default first.
    static KeyValueStore& OpenDefault(const std::filesystem::path& dataDir);
    static void SetDefault(std::shared_ptr<KeyValueStore> store);

    const std::filesystem::path& file() const { return file_; }
    bool IsPersistent() const { return !file_.empty(); }

    using EntryMap = std::map<std::string, std::string, std::less<>>;

    bool HasKey(std::string_view key) const;
    std::optional<std::string> Get(std::string_view key) const;
    // The key's text in the backup as it was when the store was opened (the save before the file's),
    // for a value that is damaged in the file itself; none when the file was read from the backup.
    std::optional<std::string> GetBackup(std::string_view key) const;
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
    // The longest wait between two tries of a save that keeps failing.
    static constexpr double MAX_RETRY_DELAY = 64.0;
    // The store's own schedule: saves once AUTO_FLUSH_DELAY has passed since the first unsaved change;
    // after failed saves it waits AUTO_FLUSH_DELAY, then twice as long after each further failure, up
    // to MAX_RETRY_DELAY. The first failure of a run of them is logged in one line, a success after
    // them too.
    void Poll(double realTimeNow);
    // Seconds the scheduled flush waits now.
    double RetryDelay() const;
    // The last save failed, with this reason; empty once a save succeeds.
    const std::string& saveFailure() const { return lastFailure_; }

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
    bool TryLoad(const std::filesystem::path& path, EntryMap& into, std::string& error);
    void MarkDirty();
    // Each step returns false with `failure` set to "<step> failed: <reason>".
    bool WriteWhole(const std::filesystem::path& path, std::string_view text, const std::string& what,
                    bool notify, std::string& failure);
    // Reads a regular file of at most MAX_FILE_BYTES; `error` is the errno (0 for a refusal of the
    // file's kind or size) and `reason` says what went wrong.
    bool ReadWhole(const std::filesystem::path& path, std::string& out, int& error, std::string& reason);
    bool ReplaceBackup(std::string& failure);
    bool SyncFolder(std::string& failure);
    void ReportFailure(const std::string& failure);
    void Notify(WriteStage stage) const {
        if (observer_) observer_(stage);
    }

    std::filesystem::path file_;
    FileOperations* files_ = &FileOperations::Posix();
    EntryMap entries_;
    EntryMap backupEntries_;
    bool dirty_ = false;
    std::optional<double> dirtySince_;
    double lastPoll_ = 0;
    LoadSource loadedFrom_ = LoadSource::None;
    // The main file failed to load and could not be set aside: it must not become the backup.
    bool mainDamaged_ = false;
    bool copyBackupNoted_ = false;
    // The failure of the last save, and how many saves have failed in a row.
    std::string lastFailure_;
    int failures_ = 0;
    WriteObserver observer_;
};

}  // namespace engine
