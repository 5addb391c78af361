#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"

namespace engine::testing {

// Shared log the test services write to; bound as an instance so every service can resolve it.
struct CallTrace {
    std::vector<std::string> entries;

    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    long Count(const std::string& entry) const { return std::count(entries.begin(), entries.end(), entry); }
};

// Base for services that log "<name>.<event>" to the container's CallTrace.
class TracedService {
public:
    TracedService(DiContainer& container, std::string name)
        : trace_(&container.Resolve<CallTrace>()), name_(std::move(name)) {}

    void Log(const std::string& event) const { trace_->Add(name_ + "." + event); }
    CallTrace& Trace() const { return *trace_; }

private:
    CallTrace* trace_;
    std::string name_;
};

}  // namespace engine::testing
