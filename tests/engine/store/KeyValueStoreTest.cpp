/*
 * Runs KeyValueStore on real files in a temporary folder made for each test: round trips, delayed
 * flushes, recovery from damaged files, failed saves and writers killed halfway. StoreTest owns
 * the folder and captures the log; FaultyFiles stands between the store and the system and makes
 * chosen calls fail. The usual pattern is to save twice, so that the main file holds the newer
 * value and the backup the older one, break something, and open a fresh store on the same path to
 * see what survived. The names of the temporary, backup and set-aside files are spelled out here
 * and must match the store's.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/store/FileOperations.h"
#include "engine/store/StoreFlusher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The real file calls, except those matching an armed fault: they fail with its error, or, for a read
// with error 0, hand back the data with its first byte changed. Faults match by call and by the file
// name involved ("folder" for the store's folder; empty matches every name); a rename matches by its
// new name.
class FaultyFiles : public FileOperations {
public:
    enum class Call { OpenForWriting, OpenForReading, OpenFolder, Write, Read, Sync, Close, Link, Rename };
    // The error is the errno value that the failed call leaves behind. 0 has its special meaning
    // for Read alone; another call would still fail, but with errno 0.
    struct Fault {
        Call call;
        std::string name;
        int error;
    };

    // A fault stays in force and hits each matching call until it is taken out of the list; the
    // first match wins. Tests change the list while a store is using the object.
    std::vector<Fault> faults;
    // Turned off while a store opens, so that a fault meant for the save does not strike the load.
    // Descriptors are remembered even then.
    bool armed = true;
    int failures = 0;

    // The fault is looked up before the real call, so a refused open neither creates nor truncates
    // the file.
    int OpenForWriting(const fs::path& path) override {
        if (Fails(Call::OpenForWriting, path.filename().string())) return -1;
        return Remember(FileOperations::OpenForWriting(path), path.filename().string());
    }
    int OpenForReading(const fs::path& path) override {
        if (Fails(Call::OpenForReading, path.filename().string())) return -1;
        return Remember(FileOperations::OpenForReading(path), path.filename().string());
    }
    int OpenFolder(const fs::path& path) override {
        if (Fails(Call::OpenFolder, "folder")) return -1;
        return Remember(FileOperations::OpenFolder(path), "folder");
    }
    // A descriptor carries no name, so the one it was opened under is looked up. A failed write
    // leaves no part of its data in the file.
    std::ptrdiff_t Write(int fd, const char* data, std::size_t size) override {
        if (Fails(Call::Write, names_[fd])) return -1;
        return FileOperations::Write(fd, data, size);
    }
    // A fault with an error skips the real read. With error 0 the read happens and one bit of its
    // first byte is flipped; the length stays right, so just a comparison of contents can notice.
    // End of file and a real failure have no byte to change and are not counted.
    std::ptrdiff_t Read(int fd, char* data, std::size_t size) override {
        const Fault* fault = Find(Call::Read, names_[fd]);
        if (fault && fault->error != 0) return Fail(*fault);
        std::ptrdiff_t got = FileOperations::Read(fd, data, size);
        if (fault && got > 0) {
            ++failures;
            data[0] ^= 0x01;
        }
        return got;
    }
    int Sync(int fd) override { return Fails(Call::Sync, names_[fd]) ? -1 : FileOperations::Sync(fd); }
    int Close(int fd) override {
        // The name is copied and its entry erased before the close, because the system may give
        // the same number to the next file opened. The fault is checked after the real close, so
        // its errno is the one the store sees.
        const std::string name = names_[fd];
        names_.erase(fd);
        const int closed = FileOperations::Close(fd);
        // The descriptor is gone either way, as with a real close that reports an error.
        return Fails(Call::Close, name) ? -1 : closed;
    }
    int Link(const fs::path& from, const fs::path& to) override {
        return Fails(Call::Link, to.filename().string()) ? -1 : FileOperations::Link(from, to);
    }
    int Rename(const fs::path& from, const fs::path& to) override {
        return Fails(Call::Rename, to.filename().string()) ? -1 : FileOperations::Rename(from, to);
    }

private:
    const Fault* Find(Call call, const std::string& name) const {
        if (!armed) return nullptr;
        for (const Fault& fault : faults)
            if (fault.call == call && (fault.name.empty() || fault.name == name)) return &fault;
        return nullptr;
    }
    int Fail(const Fault& fault) {
        ++failures;
        errno = fault.error;
        return -1;
    }
    bool Fails(Call call, const std::string& name) {
        const Fault* fault = Find(call, name);
        if (fault) Fail(*fault);
        return fault != nullptr;
    }
    int Remember(int fd, const std::string& name) {
        if (fd >= 0) names_[fd] = name;
        return fd;
    }

    // Maps open descriptors to file names. A later rename does not change an entry: the temporary
    // file keeps the name it was opened under until it is closed.
    std::map<int, std::string> names_;
};

// The empty name matches every link. EPERM is what link reports on a file system without hard
// links, and it makes the store copy the backup instead; another error, such as the EIO in the
// table of failed steps, ends the save.
const FaultyFiles::Fault NO_HARD_LINKS{FaultyFiles::Call::Link, "", EPERM};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side apart. A
        // folder left by an earlier process with the same id is removed first, so each test starts
        // without files.
        dir_ = fs::temp_directory_path() / ("rollick-store-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed. The message is copied, as a view need not outlive the call.
        previousSink_ = Log::SetSink([this](LogLevel level, std::string_view m) {
            logged_.emplace_back(m);
            if (level != LogLevel::Info) problems_.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink(previousSink_);
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / KeyValueStore::FILE_NAME; }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes into the existing file instead of replacing it, so another hard link to that file
    // would change too. The test that kills a writer at each stage removes the file first for this
    // reason.
    static void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    fs::path dir_;
    Log::Sink previousSink_;
    std::vector<std::string> logged_;
    // Warnings and errors only.
    std::vector<std::string> problems_;
};

TEST_F(StoreTest, RoundTripThroughTheFile) {
    {
        KeyValueStore store(File());
        EXPECT_EQ(store.loadedFrom(), KeyValueStore::LoadSource::None);
        store.Set("coin", "abc=");
        store.Set("empty", "");
        // A value with line ends, a NUL, spaces and digits, any of which could be mistaken for the
        // file's own structure. The length 11 is given because a plain literal would end at the
        // NUL, after three characters.
        store.Set("binary", std::string("a\nb\0c 12 3\n", 11));
        store.Set("gone", "x");
        store.DeleteKey("gone");
        EXPECT_TRUE(store.IsDirty());
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    KeyValueStore again(File());
    EXPECT_EQ(again.loadedFrom(), KeyValueStore::LoadSource::Main);
    EXPECT_EQ(again.Size(), 3u);
    EXPECT_EQ(again.Get("coin"), "abc=");
    EXPECT_EQ(again.Get("empty"), "");
    EXPECT_EQ(again.Get("binary"), std::string("a\nb\0c 12 3\n", 11));
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.Get("gone"), std::nullopt);
}

TEST_F(StoreTest, DestructorFlushesPendingChanges) {
    {
        KeyValueStore store(File());
        store.Set("k", "v");
    }
    KeyValueStore again(File());
    EXPECT_EQ(again.Get("k"), "v");
}

TEST_F(StoreTest, DeleteAllEmptiesTheFile) {
    {
        KeyValueStore store(File());
        store.Set("a", "1");
        store.Set("b", "2");
        store.Save();
        // The first save puts two entries on disk. A file with no entries must not be taken for a
        // damaged one after the second, or the backup would bring both back.
        store.DeleteAll();
        store.Save();
    }
    KeyValueStore again(File());
    EXPECT_EQ(again.Size(), 0u);
}

// Poll is given the time in seconds. The change is made at 10.0: half a second later it still
// waits, and a full second later it is on disk without a call to Save.
TEST_F(StoreTest, ScheduledFlushWaitsForTheDelay) {
    KeyValueStore store(File());
    store.Poll(10.0);
    store.Set("k", "v");
    store.Poll(10.5);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(fs::exists(File()));
    store.Poll(11.0);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(fs::exists(File()));
}

// Each row damages the main file in one way; the previous good save (the backup) must be read instead.
TEST_F(StoreTest, DamagedMainFileFallsBackToThePreviousGoodOne) {
    struct Row {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    };
    // Each function gets the good file's text and returns the damaged one. The rows cover a file
    // that is too short, one of the right length with wrong content, and text in another format
    // altogether.
    const std::vector<Row> rows = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"one byte flipped",
         [](const std::string& t) {
             std::string d = t;
             d[d.size() / 2] ^= 0x20;
             return d;
         }},
        {"garbage", [](const std::string&) { return std::string("\x01\x02garbage\xff", 11); }},
        {"trailer missing", [](const std::string& t) { return t.substr(0, t.size() - 22); }},
        {"foreign text", [](const std::string&) { return std::string("{\"coin\": 5}"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The row before leaves a backup and a set-aside file behind, which could make this one
        // pass for the wrong reason.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            KeyValueStore store(File());
            store.Set("level", "old");
            store.Save();
            store.Set("level", "new");
            store.Save();
        }
        // The store above is gone by now, so its destructor cannot write over the damage.
        WriteFile(File(), row.damage(ReadFile(File())));
        logged_.clear();
        KeyValueStore again(File());
        EXPECT_EQ(again.loadedFrom(), KeyValueStore::LoadSource::Backup);
        EXPECT_EQ(again.Get("level"), "old");
        EXPECT_FALSE(logged_.empty()) << "the damage is reported";
        EXPECT_TRUE(fs::exists(dir_ / "profile.kv.corrupt"));
        // The next save must not turn the damaged file into the backup.
        again.Set("level", "newer");
        again.Save();
        KeyValueStore third(File());
        EXPECT_EQ(third.Get("level"), "newer");
        // The backup is read by opening it as the main file of another store. Nothing is set
        // there, so it is not written.
        EXPECT_EQ(KeyValueStore(dir_ / "profile.kv.bak").Get("level"), "old");
    }
}

TEST_F(StoreTest, CompleteTemporaryFileIsUsedWhenTheMainFileIsMissing) {
    std::map<std::string, std::string, std::less<>> entries{{"level", "7"}};
    WriteFile(dir_ / "profile.kv.tmp", KeyValueStore::Encode(entries));
    KeyValueStore store(File());
    EXPECT_EQ(store.loadedFrom(), KeyValueStore::LoadSource::Temporary);
    EXPECT_EQ(store.Get("level"), "7");
    // No Set comes before this save, yet the data must reach the main file: a store loaded from
    // the temporary file cannot treat itself as already saved.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(File()).loadedFrom(), KeyValueStore::LoadSource::Main);
}

TEST_F(StoreTest, DamagedFileAndBackupStartEmptyWithoutCrashing) {
    WriteFile(File(), "nonsense");
    // The number is far above what 64 bits can hold, so the decoder must refuse it and not let it
    // wrap to a small value.
    WriteFile(dir_ / "profile.kv.bak", "RKV1\n99999999999999999999999\n");
    KeyValueStore store(File());
    EXPECT_EQ(store.Size(), 0u);
    store.Set("a", "b");
    EXPECT_TRUE(store.Save());
}

TEST_F(StoreTest, DecodeRejectsLengthsThatRunPastTheEnd) {
    std::map<std::string, std::string, std::less<>> entries{{"key", "value"}};
    std::string text = KeyValueStore::Encode(entries);
    std::string error;
    std::map<std::string, std::string, std::less<>> out;
    ASSERT_TRUE(KeyValueStore::Decode(text, out, error)) << error;
    EXPECT_EQ(out, entries);
    // The same text was accepted whole above, so the cut alone is what makes it fail.
    EXPECT_FALSE(KeyValueStore::Decode(text.substr(0, 10), out, error));
}

// Each row makes one file call of a save fail. The save must say so in one line naming the step and the
// error, keep the previous good file (and the backup, unless the new file was already in place), stay
// pending, and succeed on the next try once the fault is gone.
TEST_F(StoreTest, EachFailedStepOfASaveIsReportedAndRetried) {
    using Call = FaultyFiles::Call;
    const std::string tmp = "profile.kv.tmp", bakTmp = "profile.kv.bak.tmp", bak = "profile.kv.bak",
                      main = "profile.kv";
    struct Row {
        FaultyFiles::Fault fault;
        bool noHardLinks;
        const char* step;
        const char* mainAfter;
        const char* backupAfter;
        const char* backupAfterRetry;
    };
    // Rows follow the order of a save. "older" and "old" are saved first, so the backup holds
    // "older" when saving "new" fails. Up to the renaming of the backup that stays so. When the
    // last rename fails the backup has already moved on, and both files say "old". When the folder
    // steps fail the main file is "new" already, so the retry backs that up and both end as "new".
    // In the other rows the retry leaves "new" with "old" behind it.
    const std::vector<Row> rows = {
        {{Call::OpenForWriting, tmp, EACCES}, false, "opening the temporary file", "old", "older", "old"},
        {{Call::Write, tmp, ENOSPC}, false, "writing the temporary file", "old", "older", "old"},
        {{Call::Sync, tmp, EIO}, false, "syncing the temporary file", "old", "older", "old"},
        {{Call::Close, tmp, EIO}, false, "closing the temporary file", "old", "older", "old"},
        {{Call::Link, bakTmp, EIO}, false, "linking the backup", "old", "older", "old"},
        {{Call::Rename, bak, EIO}, false, "renaming the backup", "old", "older", "old"},
        {{Call::Rename, main, EIO}, false, "renaming the temporary file", "old", "old", "old"},
        // The new file is in place already; only its name's durability is in doubt.
        {{Call::OpenFolder, "folder", EACCES}, false, "opening the folder", "new", "old", "new"},
        {{Call::Sync, "folder", EIO}, false, "syncing the folder", "new", "old", "new"},
        // No hard links: the backup is a copy.
        {{Call::OpenForReading, main, EIO}, true, "reading the file to back up", "old", "older", "old"},
        {{Call::OpenForWriting, bakTmp, ENOSPC}, true, "opening the backup copy", "old", "older", "old"},
        {{Call::Write, bakTmp, ENOSPC}, true, "writing the backup copy", "old", "older", "old"},
        {{Call::Sync, bakTmp, EIO}, true, "syncing the backup copy", "old", "older", "old"},
        {{Call::OpenForReading, bakTmp, EIO}, true, "reading back the backup copy", "old", "older", "old"},
        {{Call::Read, bakTmp, 0}, true, "checking the backup copy", "old", "older", "old"},
        {{Call::Rename, bak, EIO}, true, "renaming the backup", "old", "older", "old"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.step) + (row.noHardLinks ? ", no hard links" : ""));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            KeyValueStore store(File());
            store.Set("level", "older");
            ASSERT_TRUE(store.Save());
            store.Set("level", "old");
            ASSERT_TRUE(store.Save());
        }
        FaultyFiles files;
        // The row's own fault goes first because the retry below erases the first entry; the
        // refusal of hard links must outlast it.
        files.faults.push_back(row.fault);
        if (row.noHardLinks) files.faults.push_back(NO_HARD_LINKS);
        // Opening the store reads the main file, so a fault on that read would strike here and not
        // in the save.
        files.armed = false;
        KeyValueStore store(File(), files);
        files.armed = true;
        problems_.clear();
        store.Set("level", "new");
        EXPECT_FALSE(store.Save()) << "the failure is not reported as success";
        EXPECT_GT(files.failures, 0) << "the fault was reached";
        EXPECT_TRUE(store.IsDirty()) << "the save stays pending";
        ASSERT_EQ(problems_.size(), 1u) << "one line";
        EXPECT_NE(problems_[0].find(row.step), std::string::npos) << problems_[0];
        EXPECT_NE(problems_[0].find(File().string()), std::string::npos) << problems_[0];
        // A changed byte comes with no system error, so that row looks for the store's own word
        // for a copy that does not match.
        const std::string reason = row.fault.error ? std::strerror(row.fault.error) : "different";
        EXPECT_NE(problems_[0].find(reason), std::string::npos) << problems_[0];
        // Read through a fresh store with the real file calls, so this is what is on disk and not
        // what the failed store still holds in memory.
        EXPECT_EQ(KeyValueStore(File()).Get("level"), row.mainAfter);
        EXPECT_EQ(KeyValueStore(dir_ / "profile.kv.bak").Get("level"), row.backupAfter);
        EXPECT_FALSE(fs::exists(dir_ / "profile.kv.tmp")) << "no half-made file is left behind";
        EXPECT_FALSE(fs::exists(dir_ / "profile.kv.bak.tmp"));

        files.faults.erase(files.faults.begin());
        EXPECT_TRUE(store.Save()) << "the next flush tries again";
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(KeyValueStore(File()).Get("level"), "new");
        EXPECT_EQ(KeyValueStore(dir_ / "profile.kv.bak").Get("level"), row.backupAfterRetry);
    }
}

// A data folder that stays unwritable: each retry waits twice as long as the last (up to a cap), the
// player is told once, and the first save after the fault is gone writes everything.
TEST_F(StoreTest, FailingSavesBackOffAndAreLoggedOnce) {
    FaultyFiles files;
    files.faults.push_back({FaultyFiles::Call::Write, "profile.kv.tmp", ENOSPC});
    KeyValueStore store(File(), files);
    // The change made at 10 is tried at 11 and fails. The next try comes one second later, at 12,
    // and the one after it two seconds later, at 14. The polls at 11.5 and 13.5 fall inside those
    // waits.
    store.Poll(10.0);
    store.Set("k", "v");
    store.Poll(11.0);
    EXPECT_EQ(files.failures, 1);
    store.Poll(11.5);
    EXPECT_EQ(files.failures, 1) << "not retried every frame";
    store.Poll(12.0);
    EXPECT_EQ(files.failures, 2) << "retried at the next flush";
    store.Poll(13.5);
    EXPECT_EQ(files.failures, 2) << "the second retry waits 2 s";
    store.Poll(14.0);
    EXPECT_EQ(files.failures, 3);
    // Ten minutes of frames at 60 Hz.
    double now = 14.0;
    // 600 / 64 is a whole-number division and gives 9, so the bounds below are 16 and 11 failures
    // in total. A try every second would give about 600; a store that gave up would stay at 3. The
    // slack covers the short waits before the cap is reached.
    for (int frame = 0; frame < 36000; ++frame) store.Poll(now += 1.0 / 60);
    EXPECT_LE(files.failures, 3 + 600 / 64 + 4) << "backed off to a retry a minute";
    EXPECT_GE(files.failures, 3 + 600 / 64 - 1) << "still retried";
    EXPECT_DOUBLE_EQ(store.RetryDelay(), KeyValueStore::MAX_RETRY_DELAY);
    EXPECT_EQ(problems_.size(), 1u) << "the player is told once";
    EXPECT_NE(problems_[0].find("progress cannot be saved"), std::string::npos) << problems_[0];
    EXPECT_FALSE(store.saveFailure().empty());
    files.faults.clear();
    store.Set("k2", "v2");
    // 65 seconds of frames, enough to outlast one wait at the cap, so the retry falls within the
    // loop.
    for (int frame = 0; frame < 65 * 60; ++frame) store.Poll(now += 1.0 / 60);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.saveFailure().empty());
    EXPECT_DOUBLE_EQ(store.RetryDelay(), KeyValueStore::AUTO_FLUSH_DELAY) << "a success ends the back-off";
    KeyValueStore again(File());
    EXPECT_EQ(again.Get("k"), "v");
    EXPECT_EQ(again.Get("k2"), "v2");
}

// A store file that is not a regular file (a device, a FIFO, a folder) or is far too large is never
// read: it is set aside like a damaged file and the backup is read, with nothing hanging or lost.
TEST_F(StoreTest, FileThatIsNotARegularFileIsSetAsideAndTheBackupRead) {
    struct Row {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const char* notRegular = "not a regular file";
    // Reading the two devices would never end, and opening a FIFO for reading normally blocks
    // until a writer comes, so the store has to find out what the file is without either. The last
    // row starts with the usual first line and is one byte over the cap, so its size is the reason
    // it is refused.
    const std::vector<Row> rows = {
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, notRegular},
        {"a link to /dev/urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }, notRegular},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << std::strerror(errno); },
         notRegular},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, notRegular},
        {"a file over the size cap",
         [](const fs::path& p) {
             WriteFile(p, "RKV1\n");
             fs::resize_file(p, KeyValueStore::MAX_FILE_BYTES + 1);
         },
         "larger than 16 MB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            KeyValueStore store(File());
            store.Set("level", "old");
            ASSERT_TRUE(store.Save());
            store.Set("level", "new");
            ASSERT_TRUE(store.Save());
        }
        // A link, a FIFO or a folder can only be made under a name that is free.
        fs::remove(File());
        row.make(File());
        problems_.clear();
        KeyValueStore again(File());
        EXPECT_EQ(again.loadedFrom(), KeyValueStore::LoadSource::Backup);
        EXPECT_EQ(again.Get("level"), "old");
        ASSERT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_[0].find(row.reason), std::string::npos) << problems_[0];
        // Looks at the entry itself. A plain exists would follow a link and report on the device
        // behind it.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / "profile.kv.corrupt"))) << "set aside";
        // With the odd file set aside there is no main file to back up, so this save must leave
        // the backup from before alone.
        again.Set("level", "newer");
        ASSERT_TRUE(again.Save());
        EXPECT_EQ(KeyValueStore(File()).Get("level"), "newer");
        EXPECT_EQ(KeyValueStore(dir_ / "profile.kv.bak").Get("level"), "old") << "the backup is kept";
    }
    // A backup that is not a regular file either: an empty store, at once.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // If the main file is refused, the backup is opened next, and a FIFO there must not make the
    // test hang either.
    ASSERT_EQ(::mkfifo((dir_ / "profile.kv.bak").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", File());
    KeyValueStore empty(File());
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_EQ(empty.loadedFrom(), KeyValueStore::LoadSource::None);
}

// A value damaged inside a file that loads (its checksum holds) may be good in the backup.
TEST_F(StoreTest, BackupValuesAreThoseOfTheSaveBefore) {
    {
        KeyValueStore store(File());
        store.Set("level", "good");
        store.Set("only-old", "x");
        ASSERT_TRUE(store.Save());
        store.Set("level", "damaged");
        store.DeleteKey("only-old");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(File());
    EXPECT_EQ(store.Get("level"), "damaged");
    EXPECT_EQ(store.GetBackup("level"), "good");
    EXPECT_EQ(store.GetBackup("only-old"), "x");
    EXPECT_EQ(store.GetBackup("never"), std::nullopt);
    // This save moves "damaged" into the backup on disk, but GetBackup goes on answering from the
    // backup as it was at opening. Otherwise the good value would be lost to a caller after the
    // first save.
    store.Set("level", "newer");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetBackup("level"), "good") << "as the backup was when the store opened";
    EXPECT_EQ(KeyValueStore().GetBackup("level"), std::nullopt);
}

// Where hard links are refused, the backup is a copy, so it still holds the previous save.
TEST_F(StoreTest, WithoutHardLinksTheBackupIsAVerifiedCopyOfThePreviousSave) {
    FaultyFiles files;
    files.faults.push_back(NO_HARD_LINKS);
    {
        KeyValueStore store(File(), files);
        // After three saves the backup must be "2". One that was made once and never renewed would
        // still say "1".
        for (const char* level : {"1", "2", "3"}) {
            store.Set("level", level);
            ASSERT_TRUE(store.Save());
        }
    }
    EXPECT_GT(files.failures, 0) << "links were tried and refused";
    EXPECT_EQ(KeyValueStore(File()).Get("level"), "3");
    EXPECT_EQ(KeyValueStore(dir_ / "profile.kv.bak").Get("level"), "2") << "not a stale backup";
    EXPECT_FALSE(fs::exists(dir_ / "profile.kv.bak.tmp"));
    WriteFile(File(), "damaged");
    KeyValueStore after(File());
    EXPECT_EQ(after.loadedFrom(), KeyValueStore::LoadSource::Backup);
    EXPECT_EQ(after.Get("level"), "2");
}

// A damaged file that cannot be set aside must still not become the backup at the next save.
TEST_F(StoreTest, DamagedFileThatCannotBeSetAsideNeverBecomesTheBackup) {
    {
        KeyValueStore store(File());
        store.Set("level", "old");
        store.Save();
        store.Set("level", "new");
        store.Save();
    }
    WriteFile(File(), "damaged");
    FaultyFiles files;
    // Just the move to this one name is refused; linking and renaming the backup would work. The
    // damaged file stays under the main name, so the store itself has to remember not to back it
    // up when it next saves.
    files.faults.push_back({FaultyFiles::Call::Rename, "profile.kv.corrupt", EACCES});
    KeyValueStore store(File(), files);
    EXPECT_EQ(store.loadedFrom(), KeyValueStore::LoadSource::Backup);
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("setting it aside failed"), std::string::npos) << problems_[0];
    store.Set("level", "newer");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(File()).Get("level"), "newer");
    EXPECT_EQ(KeyValueStore(dir_ / "profile.kv.bak").Get("level"), "old");
}

// A child process saves and is killed (SIGKILL, no clean-up) at each stage of the write; the parent
// then reads the store and must find the previous save until the rename, the new one after it. The same
// holds where hard links are refused and the backup is a copy.
TEST_F(StoreTest, WriterKilledMidWriteLeavesThePreviousFileIntact) {
    struct Stage {
        KeyValueStore::WriteStage stage;
        const char* expected;
        const char* backup;
    };
    // At BackupLinked the main file and the backup both say "old", as the backup is replaced
    // before the main file. At no stage is there a moment without a complete file under the main
    // name.
    const std::vector<Stage> stages = {
        {KeyValueStore::WriteStage::TempOpened, "old", "older"},
        {KeyValueStore::WriteStage::HalfWritten, "old", "older"},
        {KeyValueStore::WriteStage::TempSynced, "old", "older"},
        {KeyValueStore::WriteStage::BackupLinked, "old", "old"},
        {KeyValueStore::WriteStage::Renamed, "new", "old"},
    };
    const std::string bigValue(200000, 'x');
    for (bool hardLinks : {true, false}) {
        for (const auto& [stage, expected, backup] : stages) {
            SCOPED_TRACE(std::string(hardLinks ? "hard links, stage " : "copied backup, stage ") +
                         std::to_string(static_cast<int>(stage)));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            {
                KeyValueStore store(File());
                store.Set("level", "older");
                store.Save();
                store.Set("level", "old");
                store.Save();
            }
            // The child opens its own store, so the parent holds no state that could hide a loss.
            // It must not return into the test framework: if the stage is never reached it leaves
            // by _exit, and the check for a signal below fails.
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FaultyFiles files;
                if (!hardLinks) files.faults.push_back(NO_HARD_LINKS);
                KeyValueStore store(File(), files);
                // SIGKILL cannot be caught, so no destructor runs and nothing is flushed on the
                // way out. The binding is copied into the capture because C++17 cannot capture a
                // structured binding by name.
                store.SetWriteObserver([stage = stage](KeyValueStore::WriteStage reached) {
                    if (reached == stage) ::raise(SIGKILL);
                });
                store.Set("level", "new");
                store.Set("padding", bigValue);
                store.Save();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            // What a process has written survives its death in the system's cache, so this checks
            // the order of the steps and not whether the syncs reach the disk. At TempSynced a
            // finished temporary file lies beside the main one, and the main one must still be
            // read.
            KeyValueStore after(File());
            EXPECT_EQ(after.Get("level"), expected);
            if (std::string(expected) == "new") {
                EXPECT_TRUE(after.Get("padding") == bigValue);
            }
            // Should the file be damaged next, the backup holds a good save (a new file: the store never
            // writes in place, and until the rename the backup may be another name of the file).
            fs::remove(File());
            WriteFile(File(), "damaged");
            EXPECT_EQ(KeyValueStore(File()).Get("level"), backup);
        }
    }
}

// The same with the kill at a random moment chosen by the parent, many times over. The child reports
// each completed save through a pipe; it is killed only after its first one, and no save it reported
// complete may be missing afterwards.
TEST_F(StoreTest, WriterKilledAtRandomMomentsNeverLosesData) {
    // The seed is fixed, so the delays of 1 to 21 milliseconds are the same in each run, though
    // where they hit the child is not. The folder is not cleared between rounds: each round opens
    // what the last killed writer left.
    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        {
            KeyValueStore store(File());
            store.Set("round", std::to_string(round));
            store.Save();
        }
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            KeyValueStore store(File());
            for (int i = 0;; ++i) {
                store.Set("round", std::to_string(round) + "." + std::to_string(i));
                store.Set("padding", std::string(50000 + i % 7, 'p'));
                // A number is reported after Save has returned true, so the parent hears of
                // finished saves alone. A failed report ends the child with a normal exit, which
                // the parent's check for a signal catches.
                if (store.Save() && ::write(reports[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(reports[1]);
        // The parent's copy of the writing end is closed just above. While it was open, the loop
        // that drains the pipe would wait forever after the child's death.
        int lastReported = -1;
        ASSERT_EQ(::read(reports[0], &lastReported, sizeof lastReported),
                  static_cast<ssize_t>(sizeof lastReported))
            << "the child completed a save before it was killed";
        ::usleep(1000 + random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Run after the child is gone, so no more reports can come. It reads those still in the
        // pipe, and the last one is the newest save the child claimed.
        for (int reported = 0; ::read(reports[0], &reported, sizeof reported) == sizeof reported;)
            lastReported = reported;
        ::close(reports[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        KeyValueStore after(File());
        ASSERT_TRUE(after.HasKey("round")) << "round " << round;
        const std::string stored = *after.Get("round");
        const std::string prefix = std::to_string(round) + ".";
        ASSERT_EQ(stored.rfind(prefix, 0), 0u) << stored;
        // The file may be ahead of the report, since the kill can fall between a save and its
        // report: with 6 reported, a stored "3.7" in round 3 is fine and "3.5" is a loss.
        EXPECT_GE(std::stoi(stored.substr(prefix.size())), lastReported)
            << "a save reported complete was lost (round " << round << ")";
    }
}

TEST_F(StoreTest, FlusherSavesAtSceneChangeAndWhenItEnds) {
    Runtime runtime;
    runtime.scenes().Register({"A", "", nullptr});
    runtime.scenes().Register({"B", "", nullptr});
    KeyValueStore store(File());
    {
        StoreFlusher flusher(runtime, store);
        runtime.scenes().LoadSceneNow("A");
        store.Set("k", "1");
        runtime.scenes().LoadSceneNow("B");
        EXPECT_FALSE(store.IsDirty()) << "flushed at the scene change";
        EXPECT_EQ(KeyValueStore(File()).Get("k"), "1");
        store.Set("k", "2");
        // 30 frames are half a second, short of the one-second delay. The 60 that follow bring it
        // to a second and a half, so the flush falls due among them.
        for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);
        EXPECT_TRUE(store.IsDirty()) << "not yet due";
        for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
        EXPECT_FALSE(store.IsDirty()) << "flushed on its own schedule";
        // The store outlives the flusher, so when it is found saved after this block the flusher
        // did it and not the store's destructor.
        store.Set("k", "3");
    }
    EXPECT_FALSE(store.IsDirty()) << "flushed when the flusher ends (application exit)";
    EXPECT_EQ(KeyValueStore(File()).Get("k"), "3");
}

TEST_F(StoreTest, InMemoryStoreNeverWrites) {
    KeyValueStore store;
    store.Set("a", "b");
    // With no file to write to, saving counts as done, so callers need no special case for such a
    // store.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.Get("a"), "b");
    EXPECT_FALSE(store.IsPersistent());
}

}  // namespace
}  // namespace engine
