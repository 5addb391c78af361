#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

// Skin indices to skin names: 0 → "a_1", 1 → "a_2", …, 32 → "a_33". The index is the position of the
// skin's figure data in BallSpineInstaller::BallSpineData::ballSpines.
class BallSkinIndex {
  public:
    static constexpr int SKIN_COUNT = 33;

    // Built on first use; the project installer touches it so that the table exists from the start.
    static const std::map<int, std::string>& skinBallDitc();
    // "a_" followed by index + 1.
    static std::string NameOf(int index);
    // The index of the first entry named `name` (trimmed), or 0 when none is.
    static int IndexOf(std::string_view name);
};

}  // namespace game
