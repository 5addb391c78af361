#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/store/StoreFlusher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rollick-store-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previousSink_ = Log::SetSink([this](LogLevel, std::string_view m) { logged_.emplace_back(m); });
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
    static void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    fs::path dir_;
    Log::Sink previousSink_;
    std::vector<std::string> logged_;
};

TEST_F(StoreTest, RoundTripThroughTheFile) {
    {
        KeyValueStore store(File());
        EXPECT_EQ(store.loadedFrom(), KeyValueStore::LoadSource::None);
        store.Set("coin", "abc=");
        store.Set("empty", "");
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
        store.DeleteAll();
        store.Save();
    }
    KeyValueStore again(File());
    EXPECT_EQ(again.Size(), 0u);
}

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
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            KeyValueStore store(File());
            store.Set("level", "old");
            store.Save();
            store.Set("level", "new");
            store.Save();
        }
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
        EXPECT_EQ(KeyValueStore(dir_ / "profile.kv.bak").Get("level"), "old");
    }
}

TEST_F(StoreTest, CompleteTemporaryFileIsUsedWhenTheMainFileIsMissing) {
    std::map<std::string, std::string, std::less<>> entries{{"level", "7"}};
    WriteFile(dir_ / "profile.kv.tmp", KeyValueStore::Encode(entries));
    KeyValueStore store(File());
    EXPECT_EQ(store.loadedFrom(), KeyValueStore::LoadSource::Temporary);
    EXPECT_EQ(store.Get("level"), "7");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(File()).loadedFrom(), KeyValueStore::LoadSource::Main);
}

TEST_F(StoreTest, DamagedFileAndBackupStartEmptyWithoutCrashing) {
    WriteFile(File(), "nonsense");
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
    EXPECT_FALSE(KeyValueStore::Decode(text.substr(0, 10), out, error));
}

// A child process saves and is killed (SIGKILL, no clean-up) at each stage of the write; the parent
// then reads the store and must find the previous save until the rename, the new one after it.
TEST_F(StoreTest, WriterKilledMidWriteLeavesThePreviousFileIntact) {
    const std::vector<std::pair<KeyValueStore::WriteStage, const char*>> stages = {
        {KeyValueStore::WriteStage::TempOpened, "old"}, {KeyValueStore::WriteStage::HalfWritten, "old"},
        {KeyValueStore::WriteStage::TempSynced, "old"}, {KeyValueStore::WriteStage::BackupLinked, "old"},
        {KeyValueStore::WriteStage::Renamed, "new"},
    };
    const std::string bigValue(200000, 'x');
    for (const auto& [stage, expected] : stages) {
        SCOPED_TRACE(static_cast<int>(stage));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            KeyValueStore store(File());
            store.Set("level", "old");
            store.Save();
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(File());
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
        KeyValueStore after(File());
        EXPECT_EQ(after.Get("level"), expected);
        if (std::string(expected) == "new") {
            EXPECT_TRUE(after.Get("padding") == bigValue);
        }
    }
}

// The same with the kill at a random moment chosen by the parent, many times over.
TEST_F(StoreTest, WriterKilledAtRandomMomentsNeverLosesData) {
    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        {
            KeyValueStore store(File());
            store.Set("round", std::to_string(round));
            store.Save();
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(File());
            for (int i = 0;; ++i) {
                store.Set("round", std::to_string(round) + "." + std::to_string(i));
                store.Set("padding", std::string(50000 + i % 7, 'p'));
                store.Save();
            }
        }
        ::usleep(1000 + random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        KeyValueStore after(File());
        ASSERT_TRUE(after.HasKey("round")) << "round " << round;
        EXPECT_EQ(after.Get("round")->rfind(std::to_string(round), 0), 0u) << *after.Get("round");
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
        for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);
        EXPECT_TRUE(store.IsDirty()) << "not yet due";
        for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
        EXPECT_FALSE(store.IsDirty()) << "flushed on its own schedule";
        store.Set("k", "3");
    }
    EXPECT_FALSE(store.IsDirty()) << "flushed when the flusher ends (application exit)";
    EXPECT_EQ(KeyValueStore(File()).Get("k"), "3");
}

TEST_F(StoreTest, InMemoryStoreNeverWrites) {
    KeyValueStore store;
    store.Set("a", "b");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.Get("a"), "b");
    EXPECT_FALSE(store.IsPersistent());
}

}  // namespace
}  // namespace engine
