#pragma once

#include <map>
#include <string>

namespace game {

// Skin index to skin name: index i is "a_" followed by i + 1, for the 33 ball skins. The index is the
// position of the skin's figure data in BallSpineInstaller.BallSpineData.ballSpines.
struct BallSkinIndex {
    static constexpr int COUNT = 33;
    static const std::map<int, std::string>& skinBallDitc();
    // The name of an index, or empty when there is none.
    static std::string NameOf(int index);
    // The index of a name, or -1.
    static int IndexOf(const std::string& name);
};

}  // namespace game
