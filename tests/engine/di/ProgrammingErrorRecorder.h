#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/di/ProgrammingError.h"

namespace engine::testing {

// Collects reports instead of throwing, so a test can check both the message and that the
// offending operation was ignored; restores the previous handler when it goes out of scope.
class ProgrammingErrorRecorder {
public:
    ProgrammingErrorRecorder()
        : previous_(SetProgrammingErrorHandler([this](const std::string& message) { messages_.push_back(message); })) {}
    ~ProgrammingErrorRecorder() { SetProgrammingErrorHandler(std::move(previous_)); }
    ProgrammingErrorRecorder(const ProgrammingErrorRecorder&) = delete;
    ProgrammingErrorRecorder& operator=(const ProgrammingErrorRecorder&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    std::vector<std::string> messages_;
    ProgrammingErrorHandler previous_;
};

}  // namespace engine::testing
