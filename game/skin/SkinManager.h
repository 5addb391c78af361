#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/skin/SkinSetting.h"
#include "game/skin/UserSkin.h"

namespace game {

// The catalogue and the owned skins together.
class SkinManager {
  public:
    // A random int from `lo` to `hi`, both included.
    using Random = std::function<int(int lo, int hi)>;

    SkinManager(std::vector<SkinItem> listSkins, UserSkin userSkin, Random random);

    // The stored list alone (Premium skins count only once added).
    bool IsOwnSkin(int id) const { return userSkin.IsOwnSkin(id); }
    // `nameSkinSpine` of the first entry with the id; empty when there is none.
    std::string GetSkinName(int id) const;
    bool AddSkin(int id) { return userSkin.AddSkinUnlock(id); }
    // An owned id chosen at random; 1 when nothing is owned.
    int GetRandomOwnedSkin() const;
    // Adds every catalogue id; a developer tool.
    void UnlockAllSkin();

    std::vector<SkinItem> listSkins;
    UserSkin userSkin;

  private:
    Random random_;
};

}  // namespace game
