/*
 * Builds the table of skin names once, from NameOf, and looks names up in it, so that numbering
 * and lookup cannot drift apart.
 */
#include "game/ball/look/BallSkinIndex.h"

namespace game {

const std::map<int, std::string>& BallSkinIndex::skinBallDitc() {
    static const std::map<int, std::string> table = [] {
        std::map<int, std::string> t;
        for (int i = 0; i < SKIN_COUNT; ++i) t.emplace(i, NameOf(i));
        return t;
    }();
    return table;
}

std::string BallSkinIndex::NameOf(int index) {
    return "a_" + std::to_string(index + 1);
}

int BallSkinIndex::IndexOf(std::string_view name) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!name.empty() && isSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
    // " a_3 " is trimmed to "a_3" and gives 2. An unknown name gives 0, which a caller cannot tell
    // from a real "a_1".
    for (auto& [index, skin] : skinBallDitc())
        if (skin == name) return index;
    return 0;
}

}  // namespace game
