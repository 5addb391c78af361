/*
 * Routes reports of API misuse to one process-wide handler, falling back to a build-dependent
 * default whenever the stored handler is empty.
 */
#include "engine/di/ProgrammingError.h"

#include <iostream>
#include <utility>

namespace engine {

namespace {

void DefaultProgrammingErrorHandler(const std::string& message) {
#ifdef NDEBUG
    std::cerr << "Programming error: " << message << '\n';
#else
    throw ProgrammingError(message);
#endif
}

ProgrammingErrorHandler& CurrentHandler() {
    static ProgrammingErrorHandler handler;
    return handler;
}

}  // namespace

void ReportProgrammingError(const std::string& message) {
    const ProgrammingErrorHandler& handler = CurrentHandler();
    if (handler) {
        handler(message);
    } else {
        DefaultProgrammingErrorHandler(message);
    }
}

ProgrammingErrorHandler SetProgrammingErrorHandler(ProgrammingErrorHandler handler) {
    // Yields the previous handler, empty if none was set, so passing it back restores the earlier
    // state.
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace engine
