/*
 * Replays the files in each target's seed folders, unmutated, through the harness that FindTarget
 * returns, with one parameterised test per target name. A rule text that comes back fails that
 * file by its path and the loop goes on to the next, while an unknown target or a missing folder
 * ends the test at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

class FuzzSeeds : public ::testing::TestWithParam<const char*> {};

// Every seed and every input a fuzzer once failed on, run through its harness in the normal suite.
TEST_P(FuzzSeeds, EverySeedReadsWithoutABrokenRule) {
    const Target* target = FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    std::size_t seeds = 0;
    for (const std::filesystem::path& folder : SeedFolders(*target)) {
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            EXPECT_EQ(target->run(text.str()), "") << entry.path();
            ++seeds;
        }
    }
    // An empty folder would otherwise pass, since the loop would have checked nothing.
    EXPECT_GT(seeds, 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds,
                         ::testing::Values("map", "template", "settings", "sound", "animation", "profile", "storefile",
                                           "replay"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace fuzz
