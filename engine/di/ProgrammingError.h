#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

// Misuse of an engine API (a wiring mistake, not a runtime condition the game can recover from).
class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

using ProgrammingErrorHandler = std::function<void(const std::string& message)>;

// Debug builds throw ProgrammingError; release builds print to stderr and the caller skips the operation.
void ReportProgrammingError(const std::string& message);

// An empty handler restores the default behaviour; returns the handler that was in force.
ProgrammingErrorHandler SetProgrammingErrorHandler(ProgrammingErrorHandler handler);

}  // namespace engine
