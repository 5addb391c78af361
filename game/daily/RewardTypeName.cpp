/*
 * Maps reward kinds to names and back using one set of spellings: Parse compares the trimmed text
 * with what Name returns for each kind.
 */
#include "game/daily/RewardTypeName.h"

#include "game/core/TextLines.h"

namespace game {

namespace {

// Parse finds only the kinds listed here, so a new kind needs an entry as well as a case in Name.
constexpr RewardType ALL[] = {RewardType::Coin, RewardType::Heart, RewardType::Skin, RewardType::BonusCoin,
                              RewardType::BonusSpin};

}  // namespace

// The match is case-sensitive, and `out` is left alone on failure.
bool RewardTypeName::Parse(std::string_view name, RewardType& out) {
    const std::string_view trimmed = TextLines::Trim(name);
    for (RewardType type : ALL) {
        if (trimmed == Name(type)) {
            out = type;
            return true;
        }
    }
    return false;
}

const char* RewardTypeName::Name(RewardType type) {
    switch (type) {
        case RewardType::Coin:
            return "Coin";
        case RewardType::Heart:
            return "Heart";
        case RewardType::Skin:
            return "Skin";
        case RewardType::BonusCoin:
            return "BonusCoin";
        case RewardType::BonusSpin:
            return "BonusSpin";
    }
    return "";
}

}  // namespace game
