/*
 * Checks the replaceable handler behind ReportProgrammingError: reports go to the handler
 * installed last, and an empty one brings back the default behaviour. Both tests save the handler
 * they replace and put it back at the end, since their lambdas refer to local vectors that must
 * not be used once the test returns.
 */
#include "engine/di/ProgrammingError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(DiProgrammingErrorTest, InstalledHandlerReceivesReportsAndReturnsThePreviousOneWhenReplaced) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    ProgrammingErrorHandler original =
        SetProgrammingErrorHandler([&](const std::string& message) { first.push_back(message); });
    ReportProgrammingError("one");

    ProgrammingErrorHandler returned =
        SetProgrammingErrorHandler([&](const std::string& message) { second.push_back(message); });
    ReportProgrammingError("two");
    // Calls the replaced handler directly, so "three" lands in first although the second handler
    // is installed.
    returned("three");
    SetProgrammingErrorHandler(std::move(original));

    EXPECT_THAT(first, ElementsAre("one", "three"));
    EXPECT_THAT(second, ElementsAre("two"));
}

TEST(DiProgrammingErrorTest, DefaultBehaviourDependsOnBuildKindAndIsRestoredByAnEmptyHandler) {
    std::vector<std::string> seen;
    ProgrammingErrorHandler original =
        SetProgrammingErrorHandler([&](const std::string& message) { seen.push_back(message); });
    // Removes the recording handler; seen must stay empty from here on.
    SetProgrammingErrorHandler(nullptr);
#ifdef NDEBUG
    ::testing::internal::CaptureStderr();
    // With NDEBUG defined, the default writes the message to stderr and carries on.
    EXPECT_NO_THROW(ReportProgrammingError("lost wiring"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("lost wiring"));
#else
    try {
        ReportProgrammingError("lost wiring");
        // Reached only if the report returned normally.
        ADD_FAILURE() << "debug builds must throw";
    } catch (const ProgrammingError& error) {
        EXPECT_STREQ(error.what(), "lost wiring");
    }
#endif
    SetProgrammingErrorHandler(std::move(original));
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace engine
