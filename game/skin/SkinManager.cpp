/*
 * Joins a catalogue copy with the player's stored skins, answering name look-ups by scanning the
 * list in order.
 */
#include "game/skin/SkinManager.h"

#include <utility>

namespace game {

SkinManager::SkinManager(std::vector<SkinItem> listSkins_, UserSkin userSkin_, Random random)
    : listSkins(std::move(listSkins_)), userSkin(std::move(userSkin_)), random_(std::move(random)) {}

std::string SkinManager::GetSkinName(int id) const {
    for (const SkinItem& skin : listSkins)
        if (skin.id == id) return skin.nameSkinSpine;
    return "";
}

int SkinManager::GetRandomOwnedSkin() const {
    const std::vector<int>& owned = userSkin.unlockedSkin;
    if (owned.empty()) return 1;
    // The draw is reduced to an index by remainder: 10 over 3 owned skins takes index 1, the
    // second one unlocked.
    return owned[static_cast<std::size_t>(random_(0, 9998)) % owned.size()];
}

void SkinManager::UnlockAllSkin() {
    for (const SkinItem& skin : listSkins) userSkin.AddSkinUnlock(skin.id);
}

}  // namespace game
