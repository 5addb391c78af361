// The libFuzzer entry of one target, named at build time by ROLLICK_FUZZ_TARGET ("map", "sound", ...).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target* target = fuzz::FindTarget(ROLLICK_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target '%s'\n", ROLLICK_FUZZ_TARGET);
        std::abort();
    }
    const std::string problem = target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", ROLLICK_FUZZ_TARGET, problem.c_str());
        std::abort();
    }
    return 0;
}
