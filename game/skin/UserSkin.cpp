/*
 * Loads and stores the list of owned skin ids as JSON. GetData salvages what it can: a missing
 * record gives an empty list, and a malformed one is also marked as damaged.
 */
#include "game/skin/UserSkin.h"

#include <algorithm>
#include <optional>

#include "game/core/PlayerPrefKeys.h"

namespace game {

UserSkin::UserSkin() : record_(PlayerPrefKeys::KEY_USER_UNLOCKED_SKIN) {}

UserSkin UserSkin::GetData() {
    UserSkin data;
    std::optional<nlohmann::json> document = data.record_.Load();
    if (!document) return data;
    if (!document->is_object()) {
        data.record_.MarkDamaged("not an object");
        return data;
    }
    auto list = document->find("unlockedSkin");
    if (list == document->end()) return data;
    if (!list->is_array()) {
        data.record_.MarkDamaged("'unlockedSkin' is not an array");
        return data;
    }
    for (const nlohmann::json& entry : *list) {
        std::optional<int> id = StoredRecord::AsInt(entry);
        if (!id) {
            data.record_.MarkDamaged("a skin id that is not a number");
            // One bad entry does not cost the player the others.
            continue;
        }
        // Repeats are dropped while keeping the first position, so a stored [1,2,1] loads as
        // [1,2].
        if (!data.IsOwnSkin(*id)) data.unlockedSkin.push_back(*id);
    }
    return data;
}

bool UserSkin::IsOwnSkin(int id) const {
    return std::find(unlockedSkin.begin(), unlockedSkin.end(), id) != unlockedSkin.end();
}

bool UserSkin::AddSkinUnlock(int id) {
    if (IsOwnSkin(id)) return false;
    unlockedSkin.push_back(id);
    // The whole list is written on each new skin, so no separate save is needed.
    SaveData();
    return true;
}

void UserSkin::SaveData() {
    nlohmann::ordered_json document;
    document["unlockedSkin"] = unlockedSkin;
    record_.Save(document.dump());
}

}  // namespace game
