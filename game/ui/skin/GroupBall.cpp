/*
 * Lays tiles out in rows of `columns`, making a tile only when the list outgrows those already
 * built, then writing the current skin data into each.
 */
#include "game/ui/skin/GroupBall.h"

#include "engine/core/GameObject.h"
#include "game/skin/SkinController.h"
#include "game/ui/skin/SkinItemUI.h"

namespace game {

// Rounds up to whole rows on the same pitch SetData uses: 10 skins in 9 columns give (10 + 8) / 9
// = 2 rows, 2 * 126 = 252 high; an empty list gives 0.
float GroupBall::Height(std::size_t count) const {
    const std::size_t rows =
        (count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    return static_cast<float>(rows) * (side + gap);
}

void GroupBall::SetData(const SkinController& controller, const std::vector<SkinItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i >= skinUIs.size()) {
            const int column = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            // Nine columns span 9 * 126 - 14 = 1120, so the first tile's centre sits at -560 + 56
            // = -504.
            const float width = static_cast<float>(columns) * (side + gap) - gap;
            skinUIs.push_back(
                &SkinItemUI::Build(gameObject(),
                                   {-width / 2 + side / 2 + static_cast<float>(column) * (side + gap),
                                    -side / 2 - static_cast<float>(row) * (side + gap)},
                                   side));
        }
        const SkinItem& skin = items[i];
        skinUIs[i]->SetSkin(skin.id, skin.nameSkinSpine, !controller.IsOwnSkin(skin.id),
                            controller.IsViewUnlockedBall(skin.id));
    }
}

}  // namespace game
