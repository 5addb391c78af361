/*
 * Passes each message to one replaceable callback or, without one, to stderr. The callback and the
 * verbose flag are function-local statics, created on first use and shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Verbose() {
    static bool verbose = false;
    return verbose;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // Tested only after the sink, so an installed sink receives Info messages even while verbose
    // is off.
    if (level == LogLevel::Info && !Verbose()) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

}  // namespace engine
