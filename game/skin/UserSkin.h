#pragma once

#include <vector>

#include "game/core/StoredRecord.h"

namespace game {

// The skins the player owns, in the order they were unlocked, stored as {"unlockedSkin":[1,2,7]}.
class UserSkin {
  public:
    // The stored record, or an empty one when the key is absent or the record unreadable.
    static UserSkin GetData();

    bool IsOwnSkin(int id) const;
    // False when already owned; otherwise appends, stores and returns true.
    bool AddSkinUnlock(int id);
    void SaveData();

    std::vector<int> unlockedSkin;

  private:
    UserSkin();
    StoredRecord record_;
};

}  // namespace game
