#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How a skin is obtained.
enum class SkinType { Free = 0, Coin = 1, Premium = 2, Achievement = 3, Exclusive = 4 };

bool ParseSkinType(std::string_view name, SkinType& out);
const char* SkinTypeName(SkinType type);

// One catalogue entry. `price` is coins for a Coin skin and the unlocking mission's id for an
// Achievement skin; `nameSkinSpine` names the ball figure ("a_1" to "a_33").
struct SkinItem {
    int id = 0;
    SkinType type = SkinType::Free;
    int price = 0;
    std::string nameShow;
    std::string nameSkinSpine;
};

// The skin catalogue, a settings record.
struct SkinSetting {
    static constexpr int FIGURE_COUNT = 33;

    std::vector<SkinItem> listSkins;

    // The text-line form, one skin per line, "id,type,price,nameShow,nameSkinSpine". A line whose id
    // or kind does not read is refused and named in `errors`; an unreadable price reads as 0.
    static SkinSetting FromLines(std::string_view text, std::vector<std::string>* errors = nullptr);

    // Problems of a catalogue: ids not above 0 or used twice, no Free skin, an Achievement price that
    // names no mission of `missionIds`, a figure name outside "a_1" ... "a_33".
    std::vector<std::string> Check(const std::set<int>& missionIds) const;
    // Leaves out the entries no look-up could tell apart (ids not above 0, repeated ids).
    void DropUnusable();
};

}  // namespace game
