#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view MAGIC = "RKV1\n";
constexpr std::string_view TRAILER = "END ";

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

bool ReadNumber(std::string_view text, std::size_t& pos, char terminator, std::size_t& out) {
    const char* begin = text.data() + pos;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    if (ec != std::errc() || ptr == begin || ptr == end || *ptr != terminator) return false;
    pos = static_cast<std::size_t>(ptr - text.data()) + 1;
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

std::shared_ptr<KeyValueStore>& DefaultSlot() {
    static std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>();
    return store;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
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

void KeyValueStore::Set(std::string_view key, std::string value) {
    auto found = entries_.find(key);
    if (found != entries_.end()) {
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
    if (!dirtySince_) dirtySince_ = lastPoll_;
}

void KeyValueStore::Poll(double realTimeNow) {
    lastPoll_ = realTimeNow;
    if (!dirty_) return;
    if (!dirtySince_) dirtySince_ = realTimeNow;
    if (realTimeNow - *dirtySince_ >= AUTO_FLUSH_DELAY) Save();
}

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
    const std::size_t trailerSize = TRAILER.size() + 16 + 1;
    if (text.size() < MAGIC.size() + trailerSize) {
        error = "truncated";
        return false;
    }
    std::string_view body = text.substr(0, text.size() - trailerSize);
    std::string_view trailer = text.substr(text.size() - trailerSize);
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
        if (!ReadNumber(body, pos, ' ', keySize) || !ReadNumber(body, pos, '\n', valueSize) ||
            keySize > body.size() - pos || valueSize > body.size() - pos - keySize ||
            pos + keySize + valueSize >= body.size() || body[pos + keySize + valueSize] != '\n') {
            error = "bad entry " + std::to_string(i);
            return false;
        }
        read.emplace(std::string(body.substr(pos, keySize)),
                     std::string(body.substr(pos + keySize, valueSize)));
        pos += keySize + valueSize + 1;
    }
    if (pos != body.size()) {
        error = "trailing bytes";
        return false;
    }
    entries = std::move(read);
    return true;
}

bool KeyValueStore::TryLoad(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Decode(buffer.str(), entries_, error);
}

void KeyValueStore::Load() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path backup = WithSuffix(file_, ".bak");
    const fs::path temporary = WithSuffix(file_, ".tmp");
    std::string error;
    if (fs::exists(file_, ec)) {
        if (TryLoad(file_, error)) {
            loadedFrom_ = LoadSource::Main;
            return;
        }
        // Set aside so the next save does not keep a damaged file as its backup.
        const fs::path aside = WithSuffix(file_, ".corrupt");
        fs::rename(file_, aside, ec);
        Log::Warning("store " + file_.string() + ": " + error + "; kept as " + aside.string() +
                     ", reading the backup");
    } else if (fs::exists(temporary, ec) && TryLoad(temporary, error)) {
        // A write that completed its temporary file but died before the rename: that is the newest good data.
        loadedFrom_ = LoadSource::Temporary;
        dirty_ = true;
        return;
    }
    if (fs::exists(backup, ec)) {
        if (TryLoad(backup, error)) {
            loadedFrom_ = LoadSource::Backup;
            dirty_ = true;
            return;
        }
        Log::Warning("store backup " + backup.string() + ": " + error + "; starting empty");
    }
    entries_.clear();
    loadedFrom_ = LoadSource::None;
}

bool KeyValueStore::Save() {
    if (file_.empty()) {
        dirty_ = false;
        dirtySince_.reset();
        return true;
    }
    if (!dirty_) return true;
    namespace fs = std::filesystem;
    const fs::path temporary = WithSuffix(file_, ".tmp");
    const fs::path backup = WithSuffix(file_, ".bak");
    const fs::path backupTemporary = WithSuffix(file_, ".bak.tmp");
    const std::string text = Encode(entries_);
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("store " + file_.string() + ": cannot write " + temporary.string() + ": " +
                   std::strerror(errno));
        return false;
    }
    Notify(WriteStage::TempOpened);
    const std::size_t half = text.size() / 2;
    bool ok = WriteAll(fd, text.data(), half);
    Notify(WriteStage::HalfWritten);
    ok = ok && WriteAll(fd, text.data() + half, text.size() - half);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        Log::Error("store " + file_.string() + ": writing " + temporary.string() +
                   " failed: " + std::strerror(errno));
        fs::remove(temporary, ec);
        return false;
    }
    Notify(WriteStage::TempSynced);
    // The current good file becomes the backup by a hard link, so the main name is never missing.
    if (fs::exists(file_, ec)) {
        fs::remove(backupTemporary, ec);
        if (::link(file_.c_str(), backupTemporary.c_str()) == 0) {
            fs::rename(backupTemporary, backup, ec);
        }
    }
    Notify(WriteStage::BackupLinked);
    fs::rename(temporary, file_, ec);
    if (ec) {
        Log::Error("store " + file_.string() + ": rename failed: " + ec.message());
        return false;
    }
    SyncDirectory(file_.has_parent_path() ? file_.parent_path() : fs::path("."));
    Notify(WriteStage::Renamed);
    dirty_ = false;
    dirtySince_.reset();
    return true;
}

}  // namespace engine
