#pragma once

#include <string>
#include <vector>

#include "engine/di/Lifecycle.h"
#include "game/services/IAnalytic.h"

namespace game {

// The analytics service until an analytics back end exists: events go to the engine's log (verbose)
// and are kept in order, so the run can be checked.
class AnalyticLog : public IAnalytic, public engine::IInitializable {
public:
    void Initialize() override {}
    void LogEvent(const std::string& key) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;

    const std::vector<std::string>& events() const { return events_; }

private:
    void Record(std::string line);
    std::vector<std::string> events_;
};

}  // namespace game
