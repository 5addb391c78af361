#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// One kind of file the game reads. `run` reads an input exactly as the game reads that kind of file
// and returns the rule the reading broke, or nothing; a crash, a hang or a sanitizer report is a
// finding as well. The same entry points serve libFuzzer (tests/fuzz/libfuzzer) and the seed
// corpus test of the normal suite.
struct Target {
    const char* name;
    std::string (*run)(std::string_view input);
    // Seeds beside the committed corpus tests/fuzz/corpus/<name>: shipped asset folders.
    std::vector<const char*> assetSeeds;
};

const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

// The checkout's tests/fuzz/corpus/<name> and the target's asset seed folders.
std::vector<std::filesystem::path> SeedFolders(const Target& target);

}  // namespace fuzz
