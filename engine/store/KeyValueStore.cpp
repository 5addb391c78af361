/*
 * Keeps string keys and values in a map and saves them to one checksummed file, with the previous
 * version beside it as a backup. Changes only mark the store dirty; Poll saves once they have
 * waited long enough, and the destructor saves what is left. Save writes and syncs a temporary
 * file, turns the current file into the backup, renames the temporary one into place and syncs the
 * folder, in that order, so an interruption leaves a complete file to load. Load runs in the
 * constructor and works back through those same names. A store without a path lives in memory
 * only.
 */
#include "engine/store/KeyValueStore.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view MAGIC = "RKV1\n";
constexpr std::string_view TRAILER = "END ";

// Covers the body in Encode and is recomputed in Decode. Changing either constant would make
// Decode refuse files already saved. The bytes are taken as unsigned so that those above 127 are
// not sign-extended before the XOR.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminating zero. The leading zeros matter: Decode finds the trailer
    // by its fixed length.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Reads a decimal number that must be followed directly by the terminator, and moves pos past it:
// "12 5" read from 0 with a space gives 12 and pos 3. An empty, signed or overflowing number
// fails, as does one that runs to the end of the text; pos then stays where it was.
bool ReadNumber(std::string_view text, std::size_t& pos, char terminator, std::size_t& out) {
    const char* begin = text.data() + pos;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    if (ec != std::errc() || ptr == begin || ptr == end || *ptr != terminator) return false;
    pos = static_cast<std::size_t>(ptr - text.data()) + 1;
    return true;
}

// Takes the error as a number because errno may have been overwritten by cleanup calls before the
// message is built.
std::string StepFailed(const std::string& step, int error) {
    return step + " failed: " + std::strerror(error);
}

// The errors of a file system that has no hard links (FAT, some network and phone storage).
bool LinksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV || error == ENOSYS ||
           error == EMLINK;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Made on first use as a memory-only store. SetDefault puts a fresh one in place of null, so
// Default can dereference the slot without a check.
std::shared_ptr<KeyValueStore>& DefaultSlot() {
    static std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>();
    return store;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

// Only a pointer to the file operations is kept, so they must outlive the store, whose destructor
// may still save.
KeyValueStore::KeyValueStore(std::filesystem::path file, FileOperations& files)
    : file_(std::move(file)), files_(&files) {
    Load();
}

KeyValueStore::~KeyValueStore() {
    if (dirty_) Save();
}

KeyValueStore& KeyValueStore::Default() {
    return *DefaultSlot();
}

KeyValueStore& KeyValueStore::OpenDefault(const std::filesystem::path& dataDir) {
    SetDefault(std::make_shared<KeyValueStore>(dataDir / FILE_NAME));
    return Default();
}

void KeyValueStore::SetDefault(std::shared_ptr<KeyValueStore> store) {
    std::shared_ptr<KeyValueStore>& slot = DefaultSlot();
    // The outgoing store is saved while the slot still holds it. Setting the same store again
    // skips this.
    if (slot && slot != store) slot->Save();
    slot = store ? std::move(store) : std::make_shared<KeyValueStore>();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

// Answers from the backup as Load read it next to a good main or temporary file. When the store
// itself was loaded from the backup, this map is not filled; Save does not refresh it.
std::optional<std::string> KeyValueStore::GetBackup(std::string_view key) const {
    auto found = backupEntries_.find(key);
    if (found == backupEntries_.end()) return std::nullopt;
    return found->second;
}

void KeyValueStore::Set(std::string_view key, std::string value) {
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        // Writing the same value again must not make the store dirty, or it would cost a save that
        // changes nothing.
        if (found->second == value) return;
        found->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    MarkDirty();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return;
    entries_.erase(found);
    MarkDirty();
}

void KeyValueStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    MarkDirty();
}

void KeyValueStore::MarkDirty() {
    dirty_ = true;
    // Keeps the time of the first unsaved change. Moving it with each change would let a steady
    // stream of them put the save off forever.
    if (!dirtySince_) dirtySince_ = lastPoll_;
}

void KeyValueStore::Poll(double realTimeNow) {
    lastPoll_ = realTimeNow;
    if (!dirty_) return;
    // Load can mark the store dirty without a start time; the wait then begins at this poll.
    if (!dirtySince_) dirtySince_ = realTimeNow;
    if (realTimeNow - *dirtySince_ >= RetryDelay()) Save();
}

double KeyValueStore::RetryDelay() const {
    double delay = AUTO_FLUSH_DELAY;
    // The first failure still waits the plain delay, and each further one doubles it: after three
    // failures it is four times as long, unless the maximum is reached first.
    for (int i = 1; i < failures_ && delay < MAX_RETRY_DELAY; ++i) delay *= 2;
    return delay < MAX_RETRY_DELAY ? delay : MAX_RETRY_DELAY;
}

// One entry "a" with value "xy" gives the magic line, then "1", "1 2" and "axy" on lines of their
// own, then the trailer with the hash of all before it. Lengths are counted in bytes, so keys and
// values may hold spaces, newlines or zeros without escaping.
std::string KeyValueStore::Encode(const std::map<std::string, std::string, std::less<>>& entries) {
    std::string body(MAGIC);
    body += std::to_string(entries.size());
    body += '\n';
    for (const auto& [key, value] : entries) {
        body += std::to_string(key.size());
        body += ' ';
        body += std::to_string(value.size());
        body += '\n';
        body += key;
        body += value;
        body += '\n';
    }
    std::string text = body;
    text += TRAILER;
    text += Hex(Fnv1a(body));
    text += '\n';
    return text;
}

bool KeyValueStore::Decode(std::string_view text, std::map<std::string, std::string, std::less<>>& entries,
                           std::string& error) {
    if (!text.starts_with(MAGIC)) {
        error = "not a store file";
        return false;
    }
    // Four bytes of trailer text, 16 hex digits and a newline make 21, so with the 5 bytes of
    // magic a file shorter than 26 is refused. The substr calls below rely on this.
    const std::size_t trailerSize = TRAILER.size() + 16 + 1;
    if (text.size() < MAGIC.size() + trailerSize) {
        error = "truncated";
        return false;
    }
    std::string_view body = text.substr(0, text.size() - trailerSize);
    std::string_view trailer = text.substr(text.size() - trailerSize);
    // The checksum is settled before any count or length in the body is used.
    if (!trailer.starts_with(TRAILER) || trailer.back() != '\n' ||
        trailer.substr(TRAILER.size(), 16) != Hex(Fnv1a(body))) {
        error = "checksum mismatch (torn or damaged file)";
        return false;
    }
    std::size_t pos = MAGIC.size();
    std::size_t count = 0;
    if (!ReadNumber(body, pos, '\n', count)) {
        error = "bad entry count";
        return false;
    }
    std::map<std::string, std::string, std::less<>> read;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t keySize = 0, valueSize = 0;
        // Sizes are compared with what is left by subtraction, the key first, so a huge length
        // cannot overflow the sums that follow. For the "a" and "xy" entry above, pos is 11 and
        // the body 15 bytes: 11 + 1 + 2 = 14 is still inside and must hold the newline.
        if (!ReadNumber(body, pos, ' ', keySize) || !ReadNumber(body, pos, '\n', valueSize) ||
            keySize > body.size() - pos || valueSize > body.size() - pos - keySize ||
            pos + keySize + valueSize >= body.size() || body[pos + keySize + valueSize] != '\n') {
            error = "bad entry " + std::to_string(i);
            return false;
        }
        // Should a key occur twice, emplace keeps the first.
        read.emplace(std::string(body.substr(pos, keySize)),
                     std::string(body.substr(pos + keySize, valueSize)));
        pos += keySize + valueSize + 1;
    }
    if (pos != body.size()) {
        error = "trailing bytes";
        return false;
    }
    // The caller's map changes only here, after the whole text has been accepted, so a failed
    // attempt leaves it as it was.
    entries = std::move(read);
    return true;
}

bool KeyValueStore::TryLoad(const std::filesystem::path& path, EntryMap& into, std::string& error) {
    std::string text;
    int readError = 0;
    std::string reason;
    if (!ReadWhole(path, text, readError, reason)) {
        error = "cannot read: " + reason;
        return false;
    }
    return Decode(text, into, error);
}

// Tries the main file, then the temporary file if there is no main one, then the backup, and
// otherwise starts empty. A damaged main file leads straight to the backup, without a look at the
// temporary file.
void KeyValueStore::Load() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path backup = WithSuffix(file_, ".bak");
    const fs::path temporary = WithSuffix(file_, ".tmp");
    std::string error;
    // The backup of a file that loads: a value damaged in the file may still be good there.
    auto keepBackup = [&] {
        std::string backupError;
        if (fs::exists(backup, ec) && !TryLoad(backup, backupEntries_, backupError)) backupEntries_.clear();
    };
    if (fs::exists(file_, ec)) {
        if (TryLoad(file_, entries_, error)) {
            loadedFrom_ = LoadSource::Main;
            keepBackup();
            return;
        }
        // Set aside so the next save does not keep a damaged file as its backup.
        const fs::path aside = WithSuffix(file_, ".corrupt");
        const bool setAside = files_->Rename(file_, aside) == 0;
        // Read right after the rename, before the string and log calls below can change errno. It
        // means something only when the rename failed.
        const int asideError = errno;
        if (setAside) {
            Log::Warning("store " + file_.string() + ": " + error + "; kept as " + aside.string() +
                         ", reading the backup");
        } else {
            // Tells ReplaceBackup to leave the backup alone: the damaged file still has the main
            // name and would otherwise take the good backup's place.
            mainDamaged_ = true;
            Log::Warning("store " + file_.string() + ": " + error + "; " +
                         StepFailed("setting it aside", asideError) + ", reading the backup");
        }
    } else if (fs::exists(temporary, ec) && TryLoad(temporary, entries_, error)) {
        // A write that completed its temporary file but died before the rename: that is the newest good data.
        loadedFrom_ = LoadSource::Temporary;
        // The data is not under the main name yet, so a save is due even if nothing changes.
        dirty_ = true;
        keepBackup();
        return;
    }
    if (fs::exists(backup, ec)) {
        if (TryLoad(backup, entries_, error)) {
            loadedFrom_ = LoadSource::Backup;
            // Here too the main file is missing or damaged, and the next save writes it anew.
            dirty_ = true;
            return;
        }
        Log::Warning("store backup " + backup.string() + ": " + error + "; starting empty");
    }
    entries_.clear();
    loadedFrom_ = LoadSource::None;
}

// On failure, error holds the errno, or 0 when the file was refused for its kind or size, and
// reason holds the words for either. ReplaceBackup needs the number to tell a missing file from an
// unreadable one.
bool KeyValueStore::ReadWhole(const std::filesystem::path& path, std::string& out, int& error,
                              std::string& reason) {
    int fd = files_->OpenForReading(path);
    if (fd < 0) {
        error = errno;
        reason = std::strerror(error);
        return false;
    }
    // Nothing was written through this descriptor, so a failing close loses nothing.
    auto refuse = [&](int code, std::string why) {
        // The code arrives as an argument, so it was read before Close could overwrite errno.
        error = code;
        reason = std::move(why);
        files_->Close(fd);
        return false;
    };
    bool regular = false;
    std::uintmax_t size = 0;
    if (files_->Inspect(fd, regular, size) != 0) return refuse(errno, std::strerror(errno));
    // A device, a FIFO or a folder in a store file's place is never read: it may never end, or block.
    if (!regular) return refuse(0, "not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MB";
    if (size > MAX_FILE_BYTES) return refuse(0, tooLarge);
    out.clear();
    // Only saves reallocations; the loop below reads until the end of the file, whatever size was
    // reported.
    out.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        std::ptrdiff_t got = files_->Read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return refuse(errno, std::strerror(errno));
        }
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (out.size() > MAX_FILE_BYTES) return refuse(0, tooLarge);
    }
    files_->Close(fd);
    return true;
}

// Creates or empties the file, writes the text, syncs and closes. Any failure after the opening
// removes the file again, so no partial one stays behind under that name.
bool KeyValueStore::WriteWhole(const std::filesystem::path& path, std::string_view text,
                               const std::string& what, bool notify, std::string& failure) {
    int fd = files_->OpenForWriting(path);
    if (fd < 0) {
        const int error = errno;
        failure = StepFailed("opening the " + what, error);
        return false;
    }
    if (notify) Notify(WriteStage::TempOpened);
    int error = 0;
    auto writeAll = [&](std::string_view part) {
        // A write may take only part of the data: if 100 of 300 bytes went out, the next round
        // offers the other 200.
        while (!part.empty()) {
            std::ptrdiff_t written = files_->Write(fd, part.data(), part.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                // A write of zero bytes sets no errno and could repeat endlessly, so it counts as
                // an I/O error.
                error = written == 0 ? EIO : errno;
                return false;
            }
            part.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    };
    // The error variable must be set before this is called, since Close and Remove may change
    // errno.
    auto fail = [&](const std::string& step) {
        files_->Close(fd);
        files_->Remove(path);
        failure = StepFailed(step, error);
        return false;
    };
    // Split in two so that the HalfWritten notice comes while the file really is incomplete.
    const std::size_t half = text.size() / 2;
    const bool firstHalf = writeAll(text.substr(0, half));
    if (notify) Notify(WriteStage::HalfWritten);
    if (!firstHalf || !writeAll(text.substr(half))) return fail("writing the " + what);
    // The data must be on disk before the caller renames the file, or a power cut could leave the
    // final name on incomplete contents.
    if (files_->Sync(fd) != 0) {
        error = errno;
        return fail("syncing the " + what);
    }
    // Does not go through fail, which would close the descriptor a second time; by then its number
    // could belong to another file.
    if (files_->Close(fd) != 0) {
        error = errno;
        files_->Remove(path);
        failure = StepFailed("closing the " + what, error);
        return false;
    }
    return true;
}

bool KeyValueStore::ReplaceBackup(std::string& failure) {
    // Nothing good to keep: the backup stays the last good file.
    if (mainDamaged_) return true;
    // A hard link copies nothing. When Save later renames the new file over the main name, the old
    // contents live on under the backup name.
    const std::filesystem::path backup = WithSuffix(file_, ".bak");
    const std::filesystem::path staging = WithSuffix(file_, ".bak.tmp");
    // A leftover of an interrupted save; usually there is none, and any other trouble shows at the link.
    files_->Remove(staging);
    // The backup is made under a staging name and renamed, so the backup name is never missing or torn.
    if (files_->Link(file_, staging) != 0) {
        const int error = errno;
        if (error == ENOENT) return true;  // the first save: no previous file
        if (!LinksUnsupported(error)) {
            failure = StepFailed("linking the backup", error);
            return false;
        }
        if (!copyBackupNoted_) {
            Log::Info("store " + file_.string() + ": no hard links here (" + std::strerror(error) +
                      "); the backup is a copy, read back before it is used");
            copyBackupNoted_ = true;
        }
        std::string current;
        int readError = 0;
        std::string reason;
        if (!ReadWhole(file_, current, readError, reason)) {
            // A file system without links may refuse the link before noticing that there is no
            // file yet, so the first save can also end up here.
            if (readError == ENOENT) return true;
            failure = "reading the file to back up failed: " + reason;
            return false;
        }
        if (!WriteWhole(staging, current, "backup copy", false, failure)) return false;
        std::string readBack;
        if (!ReadWhole(staging, readBack, readError, reason)) {
            failure = "reading back the backup copy failed: " + reason;
            files_->Remove(staging);
            return false;
        }
        // A copy, unlike a link, can go wrong, so it has to match before it may replace the older
        // backup.
        if (readBack != current) {
            failure = "checking the backup copy failed: it reads back different from the file";
            files_->Remove(staging);
            return false;
        }
    }
    if (files_->Rename(staging, backup) != 0) {
        const int error = errno;
        failure = StepFailed("renaming the backup", error);
        files_->Remove(staging);
        return false;
    }
    return true;
}

// Syncs the directory itself, because syncing a file does not make its new name durable. A bare
// file name has no parent path, so the current folder is used.
bool KeyValueStore::SyncFolder(std::string& failure) {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    int fd = files_->OpenFolder(folder);
    if (fd < 0) {
        const int error = errno;
        failure = StepFailed("opening the folder to sync it", error);
        return false;
    }
    const bool synced = files_->Sync(fd) == 0;
    // Kept before Close can change it, and used only if the sync failed.
    const int error = errno;
    files_->Close(fd);
    if (!synced) failure = StepFailed("syncing the folder", error);
    return synced;
}

void KeyValueStore::ReportFailure(const std::string& failure) {
    // Pending until the next scheduled flush, not the next frame, and each retry waits longer.
    dirtySince_ = lastPoll_;
    ++failures_;
    // An empty lastFailure_ means the last save worked. Save clears it on success, so a later run
    // of failures is logged once more.
    const bool first = lastFailure_.empty();
    lastFailure_ = failure;
    // A disk that stays full fails every retry the same way or another: the player is told once.
    if (!first) return;
    Log::Error("progress cannot be saved: store " + file_.string() + ": " + failure +
               "; the previous save is kept, trying again later");
}

bool KeyValueStore::Save() {
    if (file_.empty()) {
        // A memory-only store has nowhere to write; clearing the marks keeps Poll from calling
        // again until the next change.
        dirty_ = false;
        dirtySince_.reset();
        return true;
    }
    if (!dirty_) return true;
    const std::filesystem::path temporary = WithSuffix(file_, ".tmp");
    std::error_code ec;
    // A missing folder shows as a failure to open the temporary file.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string failure;
    if (!WriteWhole(temporary, Encode(entries_), "temporary file", true, failure)) {
        ReportFailure(failure);
        return false;
    }
    Notify(WriteStage::TempSynced);
    // Without a backup the main file is not replaced; the changes stay in memory, still dirty, for
    // the next try.
    if (!ReplaceBackup(failure)) {
        files_->Remove(temporary);
        ReportFailure(failure);
        return false;
    }
    Notify(WriteStage::BackupLinked);
    if (files_->Rename(temporary, file_) != 0) {
        const int error = errno;
        failure = StepFailed("renaming the temporary file over the file", error);
        files_->Remove(temporary);
        ReportFailure(failure);
        return false;
    }
    // Cleared before the folder sync, because the main name now holds a good file: even if that
    // sync fails, the next save should back it up.
    mainDamaged_ = false;
    // The new file is in place but its name may not survive a power cut: the next flush writes again.
    if (!SyncFolder(failure)) {
        ReportFailure(failure);
        return false;
    }
    Notify(WriteStage::Renamed);
    if (!lastFailure_.empty()) Log::Info("store " + file_.string() + ": saved again");
    lastFailure_.clear();
    // Brings RetryDelay back to the plain delay.
    failures_ = 0;
    dirty_ = false;
    dirtySince_.reset();
    return true;
}

}  // namespace engine
