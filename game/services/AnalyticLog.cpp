/*
 * Turns each analytics event into one short text line, either the bare key or the form name
 * parameter=value. The overloads all end in one recorder, which logs the line and then stores it,
 * so the kept list follows call order.
 */
#include "game/services/AnalyticLog.h"

#include "engine/core/Log.h"

namespace game {

void AnalyticLog::Record(std::string line) {
    engine::Log::Info("analytics: " + line);
    // Moved last, because the log call above still needs the text.
    events_.push_back(std::move(line));
}

void AnalyticLog::LogEvent(const std::string& key) {
    Record(key);
}

void AnalyticLog::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
    Record(name + " " + parameterName + "=" + std::to_string(parameterValue));
}

void AnalyticLog::LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) {
    // std::to_string writes a fixed six decimals here, so 2.5 is kept as 2.500000.
    Record(name + " " + parameterName + "=" + std::to_string(parameterValue));
}

void AnalyticLog::LogEvent(const std::string& name, const std::string& parameterName,
                           std::int64_t parameterValue) {
    Record(name + " " + parameterName + "=" + std::to_string(parameterValue));
}

void AnalyticLog::LogEvent(const std::string& name, const std::string& parameterName,
                           const std::string& parameterValue) {
    Record(name + " " + parameterName + "=" + parameterValue);
}

}  // namespace game
