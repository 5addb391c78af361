/*
 * Logs each analytics event at once and appends it as a line of JSON to a file from a writer
 * thread, so the caller does not wait for the disk. The LogEvent overloads lead to Record, which
 * puts the event in a bounded queue; Run takes the whole queue as a batch, and WriteBatch writes
 * it, rotating the file by size. The queue, its counters and the flags are shared under mutex_,
 * while wake_ rouses the writer and flushed_ answers Flush. Without a folder, or when disabled, no
 * thread starts and events are only logged and kept in memory.
 */
#include "game/services/AnalyticFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/WallClock.h"
#include "game/services/DataFolder.h"

namespace game {

namespace {

// The text for the log and the in-memory record. At most one of the tests matches, and a value of
// no kind leaves nothing after the equals sign. A double gets six decimals, so 1.5 reads 1.500000.
std::string ShortLine(const AnalyticFile::Event& event) {
    if (event.parameter.empty()) return event.name;
    std::string value;
    if (const int* i = std::get_if<int>(&event.value)) value = std::to_string(*i);
    if (const double* d = std::get_if<double>(&event.value)) value = std::to_string(*d);
    if (const std::int64_t* l = std::get_if<std::int64_t>(&event.value)) value = std::to_string(*l);
    if (const std::string* s = std::get_if<std::string>(&event.value)) value = *s;
    return event.name + " " + event.parameter + "=" + value;
}

std::string UtcText(std::int64_t seconds) {
    const engine::CivilTime t = engine::WallClock::CivilFromSeconds(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

}  // namespace

AnalyticFile::AnalyticFile(engine::DiContainer& container)
    : AnalyticFile(
          container.TryResolve<Setting>() ? *container.TryResolve<Setting>() : Setting{},
          container.TryResolve<DataFolder>() ? container.TryResolve<DataFolder>()->path : std::string()) {}

AnalyticFile::AnalyticFile(Setting setting, std::string folder, const engine::WallClock* clock)
    : setting_(setting), clock_(clock) {
    // With no writer thread, the joinable() tests in Record, Flush and Stop turn their file work
    // off.
    if (!setting_.enabled || folder.empty()) return;
    path_ = (std::filesystem::path(folder) / FILE_NAME).string();
    // Started last, because the thread reads path_ and setting_ without the lock.
    writer_ = std::thread([this] { Run(); });
}

AnalyticFile::~AnalyticFile() {
    Stop();
}

// One event as one line of JSON: line breaks inside strings are escaped by dump, so each line of
// the file parses by itself. An event without a parameter has only time and name, and an empty
// value adds no value field.
std::string AnalyticFile::Line(const Event& event) {
    nlohmann::json line{{"time", UtcText(event.utcSeconds)}, {"name", event.name}};
    if (!event.parameter.empty()) {
        line["parameter"] = event.parameter;
        std::visit(
            [&line](const auto& v) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) line["value"] = v;
            },
            event.value);
    }
    // Names come from the game, but a stray byte must not make the line unreadable.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticFile::LogEvent(const std::string& key) {
    Record(key, {}, {});
}

void AnalyticFile::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
    Record(name, parameterName, parameterValue);
}

void AnalyticFile::LogEvent(const std::string& name, const std::string& parameterName,
                            double parameterValue) {
    Record(name, parameterName, parameterValue);
}

void AnalyticFile::LogEvent(const std::string& name, const std::string& parameterName,
                            std::int64_t parameterValue) {
    Record(name, parameterName, parameterValue);
}

void AnalyticFile::LogEvent(const std::string& name, const std::string& parameterName,
                            const std::string& parameterValue) {
    Record(name, parameterName, parameterValue);
}

// Changes events_ without the lock, so calls must come from one thread. The short line is made
// before the event is moved into the queue.
void AnalyticFile::Record(std::string name, std::string parameter, Value value) {
    Event event{0, std::move(name), std::move(parameter), std::move(value)};
    const engine::WallClock& clock = clock_ != nullptr ? *clock_ : engine::WallClock::Current();
    event.utcSeconds = clock.NowUtcSeconds();
    std::string shown = ShortLine(event);
    engine::Log::Info("analytics: " + shown);
    // The record of the run keeps its newest events; halving it now and then keeps the cost flat.
    if (events_.size() >= 2 * KEPT_EVENTS) events_.erase(events_.begin(), events_.begin() + KEPT_EVENTS);
    events_.push_back(std::move(shown));
    if (!writer_.joinable()) return;
    bool reportDisk = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // When the queue is full the new event is the one dropped and counted; those already
        // waiting stay. A limit below 1 counts as 1.
        if (queue_.size() >= static_cast<std::size_t>(std::max(1, setting_.queueLimit))) {
            ++dropped_;
        } else {
            queue_.push_back(std::move(event));
            ++queuedCount_;
        }
        reportDisk = diskFailed_;
        // Cleared as it is taken, so the failure is reported once, and logged only after the lock
        // is released.
        if (diskFailed_) diskFailed_ = false;
    }
    // The writer cannot log itself (the log is the game thread's); its first failure is told here.
    if (reportDisk)
        engine::Log::Error("analytics: cannot write " + path_ + "; events are dropped until it can");
}

std::size_t AnalyticFile::dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void AnalyticFile::Flush() {
    if (!writer_.joinable()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits only for events queued up to now; later ones do not lengthen the wait.
    const std::uint64_t target = queuedCount_;
    flushAsked_ = true;
    wake_.notify_one();
    flushed_.wait(lock, [&] { return writtenCount_ >= target; });
}

// Has the writer write what is still queued, then joins it. A second call returns at once, and
// later events are logged but not queued.
void AnalyticFile::Stop() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void AnalyticFile::Run() {
    // A period of zero or less becomes 1 s, since a wait without length would keep the thread
    // spinning.
    const auto period =
        std::chrono::duration<float>(setting_.flushSeconds > 0 ? setting_.flushSeconds : 1.0f);
    for (;;) {
        std::deque<Event> batch;
        bool stop = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, period, [this] { return stopping_ || flushAsked_; });
            // The queue and the stop flag are read under the same lock, so events queued before
            // Stop are in the last batch. The disk work follows with the lock released.
            batch.swap(queue_);
            flushAsked_ = false;
            stop = stopping_;
        }
        const std::size_t count = batch.size();
        if (count > 0) WriteBatch(batch);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counts the batch even when the disk failed; otherwise Flush would wait forever.
            writtenCount_ += count;
        }
        flushed_.notify_all();
        if (stop) return;
    }
}

// The rename replaces an older ".1", so at most two files exist. The error code form keeps a
// failure from throwing on the writer thread.
bool AnalyticFile::Rotate() {
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    return !ec;
}

void AnalyticFile::WriteBatch(std::deque<Event>& batch) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::exists(path_, ec) ? std::filesystem::file_size(path_, ec) : 0;
    // A failed size query returns a huge number, which would force a rotation at the first line.
    if (ec) size = 0;
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    bool failed = !out;
    for (const Event& event : batch) {
        if (failed) break;
        const std::string line = Line(event) + "\n";
        // With a limit of 1000, 980 bytes plus a line of 50 rotates first, while 950 plus 50 still
        // fits. An empty file takes a line of any length, so an overlong one is still written.
        if (size > 0 && size + line.size() > static_cast<std::uintmax_t>(std::max(1, setting_.rotateBytes))) {
            out.close();
            if (!Rotate()) {
                failed = true;
                break;
            }
            out.open(path_, std::ios::binary | std::ios::trunc);
            size = 0;
            if (!out) {
                failed = true;
                break;
            }
        }
        out << line;
        size += line.size();
    }
    if (!failed) {
        // Writes are buffered, so a full disk may show only at this flush.
        out.flush();
        failed = !out;
    }
    if (failed) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Hands the failure to Record once. Each batch opens the file anew, so writing resumes
        // when the disk allows it.
        if (!reportedDisk_) {
            reportedDisk_ = true;
            diskFailed_ = true;
        }
    }
}

}  // namespace game
