#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

// A short, seeded, coverage-blind fuzz of every harness that runs in the normal suite (and so under
// ASan and UBSan in the sanitizer build): each seed file mutated a fixed number of times, the way a
// damaged or hostile file would be (bytes flipped, cut, doubled, numbers made huge or negative, pieces
// of other seeds spliced in). The libFuzzer runs (scripts/fuzz) go much further; this keeps the test
// command from passing an input that breaks a harness within a few mutations of a shipped file.
struct Budget {
    const char* target;
    int mutations;
};

void PrintTo(const Budget& budget, std::ostream* out) {
    *out << budget.target << " x" << budget.mutations;
}

std::vector<std::string> Seeds(const Target& target) {
    std::vector<std::string> seeds;
    for (const std::filesystem::path& folder : SeedFolders(target)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (text.str().size() <= 8192) seeds.push_back(text.str());
        }
    }
    return seeds;
}

std::string Mutate(std::string input, const std::vector<std::string>& seeds, std::mt19937& random) {
    auto below = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    static const char* const NUMBERS[] = {
        "0",     "-1",      "-7",  "2147483647", "-2147483648", "99999999999999999999",
        "1e308", "-1e-300", "nan", "1e6",        "\"\"",        "[]",
        "{}",    "null",    "true"};
    const int steps = 1 + static_cast<int>(below(6));
    for (int i = 0; i < steps; ++i) {
        const std::size_t at = below(input.size() + 1);
        switch (below(7)) {
            case 0:
                if (!input.empty()) input[below(input.size())] ^= static_cast<char>(1 << below(8));
                break;
            case 1:
                input.insert(at, 1, static_cast<char>(below(256)));
                break;
            case 2:
                input.erase(at, below(64));
                break;
            case 3: {
                const std::size_t from = below(input.size() + 1);
                input.insert(at, input.substr(from, below(128)));
                break;
            }
            case 4: {
                // A number (or a JSON value) where a number stood.
                const std::size_t digit = input.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                const std::size_t end = input.find_first_not_of("0123456789.-e", digit);
                input.replace(digit, (end == std::string::npos ? input.size() : end) - digit,
                              NUMBERS[below(std::size(NUMBERS))]);
                break;
            }
            case 5: {
                const std::string& other = seeds[below(seeds.size())];
                const std::size_t from = below(other.size() + 1);
                input.insert(at, other.substr(from, below(256)));
                break;
            }
            default:
                input.resize(at);
                break;
        }
    }
    return input;
}

class FuzzMutations : public ::testing::TestWithParam<Budget> {};

TEST_P(FuzzMutations, MutatedSeedsBreakNoRule) {
    const Target* target = FindTarget(GetParam().target);
    ASSERT_NE(target, nullptr);
    const std::vector<std::string> seeds = Seeds(*target);
    ASSERT_FALSE(seeds.empty());
    // ROLLICK_MUTATIONS_SCALE=N runs N times as many (and, from 2 on, other ones: the seed follows N).
    const char* scaleText = std::getenv("ROLLICK_MUTATIONS_SCALE");
    const int scale = scaleText ? std::max(1, std::atoi(scaleText)) : 1;
    std::mt19937 random(20261225u + static_cast<unsigned>(scale - 1));
    int broken = 0;
    for (int i = 0; i < GetParam().mutations * scale && broken < 3; ++i) {
        const std::string input = Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], seeds, random);
        std::string rule;
        try {
            rule = target->run(input);
        } catch (const std::exception& e) {
            rule = std::string("an exception out of the reader: ") + e.what();
        }
        if (!rule.empty()) {
            ++broken;
            ADD_FAILURE() << rule << "\nmutation " << i << ", " << input.size() << " bytes, in "
                          << ::testing::TempDir() << "fuzz-mutation-" << GetParam().target << "-" << i;
            std::ofstream(
                ::testing::TempDir() + "fuzz-mutation-" + GetParam().target + "-" + std::to_string(i),
                std::ios::binary)
                << input;
        }
    }
}

// Few of the costly harnesses (a map is built and stepped), many of the quick ones.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzMutations,
                         ::testing::Values(Budget{"map", 1500}, Budget{"template", 3000},
                                           Budget{"settings", 1500}, Budget{"sound", 6000},
                                           Budget{"animation", 6000}, Budget{"profile", 30000},
                                           Budget{"storefile", 30000}, Budget{"replay", 30000}),
                         [](const ::testing::TestParamInfo<Budget>& info) {
                             return std::string(info.param.target);
                         });

}  // namespace
}  // namespace fuzz
