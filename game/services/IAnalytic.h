/*
 * Declares the interface for logging an event by key alone or with one named value.
 */
#pragma once

#include <cstdint>
#include <string>

namespace game {

// The only way game code reaches the analytics service.
class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual void LogEvent(const std::string& key) = 0;
    // The value's type picks the overload: an int literal lands here, while an unsigned value
    // converts equally well to several and needs a cast.
    virtual void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          double parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          std::int64_t parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
};

}  // namespace game
