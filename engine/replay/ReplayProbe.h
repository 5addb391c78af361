#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a recording checks of the run it records, supplied by the game: named sums of its state
// (where the ball is, how the level stands, ...). A recording keeps the sums once a second of game
// time; a replay takes them at the same frames and compares, so a run that goes its own way is
// caught near where it began to, and the names say what differs.
class ReplayProbe {
  public:
    struct Sum {
        std::string name;  // lower-case letters, digits and '-'
        std::uint32_t value = 0;
    };

    virtual ~ReplayProbe() = default;
    // The same names in the same order on every call.
    virtual std::vector<Sum> Sample() = 0;
    // The state the sums are taken of, in words, for a report of a difference.
    virtual std::string Describe() = 0;
};

}  // namespace engine
