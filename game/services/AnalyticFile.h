#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/di/Lifecycle.h"
#include "game/services/IAnalytic.h"

namespace engine {
class DiContainer;
class WallClock;
}  // namespace engine

namespace game {

// The analytics service: every event becomes one JSON line ({"time": UTC, "name", and "parameter" with
// "value" when given}) in analytics.jsonl in the data folder. LogEvent only queues the event; a writer
// thread writes the queue every few seconds and at exit, and starts a new file once the current one
// reaches its size limit, keeping one old file (analytics.jsonl.1). A full queue drops new events and
// counts them; a disk error is logged once and the events meanwhile are dropped. Without a folder (a
// machine player's run, tests) or with the setting off, nothing is written. The run's events are also
// kept in memory, newest last, so a run can be checked.
class AnalyticFile : public IAnalytic, public engine::IInitializable, public engine::ILateDisposable {
  public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr std::size_t KEPT_EVENTS = 4096;

    struct Setting {
        bool enabled = true;
        int queueLimit = 10000;     // events waiting to be written; more are dropped
        float flushSeconds = 3;     // how often the writer writes
        int rotateBytes = 1 << 20;  // size at which a new file is started
    };
    using Value = std::variant<std::monostate, int, double, std::int64_t, std::string>;
    struct Event {
        std::int64_t utcSeconds = 0;
        std::string name;
        std::string parameter;
        Value value;
    };

    explicit AnalyticFile(engine::DiContainer& container);
    AnalyticFile(Setting setting, std::string folder, const engine::WallClock* clock = nullptr);
    ~AnalyticFile() override;
    AnalyticFile(const AnalyticFile&) = delete;
    AnalyticFile& operator=(const AnalyticFile&) = delete;

    void Initialize() override {}
    void LateDispose() override { Stop(); }

    void LogEvent(const std::string& key) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;

    // Writes what is queued now and waits until it is on disk.
    void Flush();
    // Writes the rest and ends the writer; later events are only kept in memory.
    void Stop();

    // The run's events as short lines ("name" or "name parameter=value"), newest last.
    const std::vector<std::string>& events() const { return events_; }
    bool writing() const { return writer_.joinable(); }
    std::size_t dropped() const;
    const std::string& path() const { return path_; }

    // One event as its JSON line (without the line end).
    static std::string Line(const Event& event);

  private:
    void Record(std::string name, std::string parameter, Value value);
    void Run();
    void WriteBatch(std::deque<Event>& batch);
    bool Rotate();

    Setting setting_;
    const engine::WallClock* clock_;
    std::string path_;
    std::vector<std::string> events_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    std::deque<Event> queue_;
    std::size_t dropped_ = 0;
    std::uint64_t queuedCount_ = 0;
    std::uint64_t writtenCount_ = 0;
    bool stopping_ = false;
    bool flushAsked_ = false;
    bool diskFailed_ = false;    // a failure the game thread has not logged yet
    bool reportedDisk_ = false;  // one line per run
    std::thread writer_;
};

}  // namespace game
