/*
 * Translates between skin indexes and names through one table that is built on first use and
 * shared by both lookups.
 */
#include "game/ball/BallSkinIndex.h"

namespace game {

const std::map<int, std::string>& BallSkinIndex::skinBallDitc() {
    static const std::map<int, std::string> table = [] {
        std::map<int, std::string> t;
        for (int i = 0; i < COUNT; ++i) t[i] = "a_" + std::to_string(i + 1);
        return t;
    }();
    return table;
}

std::string BallSkinIndex::NameOf(int index) {
    auto found = skinBallDitc().find(index);
    return found == skinBallDitc().end() ? std::string() : found->second;
}

int BallSkinIndex::IndexOf(const std::string& name) {
    // The map is keyed by index, so a name needs a scan; "a_3" stops at index 2.
    for (const auto& [index, skin] : skinBallDitc())
        if (skin == name) return index;
    return -1;
}

}  // namespace game
