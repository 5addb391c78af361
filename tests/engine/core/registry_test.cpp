#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Spinner : Component {};
struct Slider : Component {};

// Installing the same components again (every level load, every benchmark) is quiet; a name taken by
// another class is worth saying.
TEST(ComponentRegistry, OnlyANameGivenToAnotherClassIsWarnedAbout) {
    std::vector<std::string> warnings;
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    ComponentRegistry registry;
    registry.Register<Spinner>("Spinner");
    registry.Register<Spinner>("Spinner");
    EXPECT_TRUE(warnings.empty());
    registry.Register<Slider>("Spinner");
    Log::SetSink(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Spinner' registered again"), std::string::npos);
    auto made = registry.Find("Spinner")->Create();
    EXPECT_NE(dynamic_cast<Slider*>(made.get()), nullptr) << "the later registration wins";
}

}  // namespace
