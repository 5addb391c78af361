/*
 * Builds a skin tile and keeps its markers in step with the selection, the lock and the skin in
 * use. A tap does not select the tile directly: it raises OnSelectItem, SkinUIController updates
 * its screen and raises OnSelectBall, and the tiles then compare that id with their own. SetSkin
 * gives a tile its data, and Refresh turns the flags into visible state.
 */
#include "game/ui/skin/SkinItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameStatic.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/ui/skin/SkinUIController.h"
#include "game/ui/menu/RewardItemUI.h"

namespace game {

SkinItemUI& SkinItemUI::Build(engine::GameObject& parent, engine::Vector2 position, float side) {
    using B = ScreenBuilder;
    engine::GameObject& tile = B::Rect(parent, "SkinItem", position, {side, side});
    auto& item = tile.AddComponent<SkinItemUI>();
    engine::Image& back = tile.AddComponent<engine::Image>();
    back.sprite = ScreenArt::TILE;
    back.color = engine::Hex(0xfff3d6);
    item.button = &tile.AddComponent<engine::Button>();
    // The glow is 18 larger than the tile, so it shows 9 units beyond each edge.
    item.objSelected =
        &B::Box(tile, "Selected", {0, 0}, {side + 18, side + 18}, B::Gold(), ScreenArt::GLOW).gameObject();
    item.mainBall = &B::Box(tile, "Ball", {0, 2}, {side * 0.8f, side * 0.75f}, {1, 1, 1, 1});
    item.objCurrent =
        &B::Box(tile, "Current", {-side / 2 + 18, side / 2 - 18}, {40, 40}, {1, 1, 1, 1}, ScreenArt::CHECK)
             .gameObject();
    item.objLocked =
        &B::Box(tile, "Locked", {side / 2 - 20, -side / 2 + 22}, {40, 48}, {1, 1, 1, 1}, ScreenArt::LOCK)
             .gameObject();
    item.iconUnView =
        &B::Box(tile, "New", {side / 2 - 16, side / 2 - 16}, {38, 38}, {1, 1, 1, 1}, ScreenArt::BADGE_NEW)
             .gameObject();
    return item;
}

// Refreshes first to catch what changed while the tile was disabled, then drops any old
// subscription so that enabling twice cannot leave two handlers.
void SkinItemUI::OnEnable() {
    Refresh();
    SkinUIController::OnSelectBall.Unsubscribe(Owner().id);
    SkinUIController::OnUnlockBall.Unsubscribe(Owner().id);
    SkinUIController::OnSelectBall.Subscribe(Owner(), [this](int id) {
        // The same event selects one tile and clears the previous one: id 7 gives true on tile 7
        // and false on the others.
        isSelected = id == idBall;
        Refresh();
    });
    SkinUIController::OnUnlockBall.Subscribe(Owner(), [this](int id) {
        if (id == idBall) isLocked = false;
        Refresh();
    });
}

void SkinItemUI::OnDisable() {
    SkinUIController::OnSelectBall.Unsubscribe(Owner().id);
    SkinUIController::OnUnlockBall.Unsubscribe(Owner().id);
}

void SkinItemUI::Start() {
    // A negative id means no listener yet, which keeps a tap from being handled twice.
    if (button != nullptr && listener_ < 0) listener_ = button->onClick.AddListener([this] { Tapped(); });
}

void SkinItemUI::OnDestroy() {
    if (button != nullptr && listener_ >= 0) button->onClick.RemoveListener(listener_);
}

// Clears the selection because a reused tile may now hold another skin; the owner has to announce
// the selected skin again after filling.
void SkinItemUI::SetSkin(int id, const std::string& nameSkinSpine, bool locked, bool viewed) {
    idBall = id;
    isLocked = locked;
    isViewed = viewed;
    isSelected = false;
    if (mainBall != nullptr) mainBall->sprite = RewardItemUI::BallPicture(nameSkinSpine);
    Refresh();
}

void SkinItemUI::Refresh() {
    isCurrent = idBall == GameStatic::CURRENT_SKIN.Get();
    // A skin in use or selected counts as seen, and stays so until SetSkin supplies a new value.
    if (isCurrent || isSelected) isViewed = true;
    if (objLocked != nullptr) objLocked->SetActive(isLocked);
    if (objSelected != nullptr) objSelected->SetActive(isSelected);
    if (objCurrent != nullptr) objCurrent->SetActive(isCurrent);
    if (iconUnView != nullptr) iconUnView->SetActive(!isViewed);
    if (mainBall != nullptr) mainBall->grey = isLocked;
}

// The badge goes at once, without waiting for the selection to come back through OnSelectBall.
void SkinItemUI::Tapped() {
    if (isSelected) return;
    isViewed = true;
    if (iconUnView != nullptr) iconUnView->SetActive(false);
    OnSelectItem.Raise(idBall);
}

}  // namespace game
