/*
 * Builds the skin button with its notice mark and opens the skin popup when it is pressed. Create
 * makes the objects, injects the component and sets the notice; Start attaches the click and
 * OnDestroy removes it, while Update keeps the notice current. Both collaborators may be absent:
 * the press then does nothing and the notice stays hidden.
 */
#include "game/ui/skin/BtnSkin_MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/skin/SkinController.h"
#include "game/ui/skin/SkinUIController.h"
#include "game/ui/popup/PopupController.h"

namespace game {

BtnSkin_MainMenu& BtnSkin_MainMenu::Create(engine::GameObject& parent, engine::Vector2 position) {
    using B = ScreenBuilder;
    engine::Button& button = B::TextButton(parent, "BtnSkin_MainMenu", position, {340, 120}, "Skins", 50);
    engine::Image& notice =
        B::Box(button.gameObject(), "Notice", {150, 45}, {64, 64}, {1, 1, 1, 1}, ScreenArt::BADGE_NEW);
    auto& self = button.gameObject().AddComponent<BtnSkin_MainMenu>();
    self.button = &button;
    self.objNotice = &notice.gameObject();
    // Built outside a template, so it is given its collaborators here.
    if (parent.scene().container() != nullptr) self.Inject(*parent.scene().container());
    // Set at once, so the notice does not wait for the first Update to be right.
    self.UpdateNotice();
    return self;
}

void BtnSkin_MainMenu::Inject(engine::DiContainer& container) {
    skinController = container.TryResolve<SkinController>();
    popups = container.TryResolve<PopupController>();
}

void BtnSkin_MainMenu::Start() {
    // A negative listener_ means not attached yet; the check keeps a second call from making one
    // press open the popup twice.
    if (button != nullptr && listener_ < 0) listener_ = button->onClick.AddListener([this] { Open(); });
}

void BtnSkin_MainMenu::Update() {
    // Skins are unlocked in the background (missions, rewards); the mark is cheap to keep current.
    UpdateNotice();
}

void BtnSkin_MainMenu::OnDestroy() {
    if (button != nullptr && listener_ >= 0) button->onClick.RemoveListener(listener_);
}

void BtnSkin_MainMenu::Open() {
    if (popups != nullptr) popups->ShowPopup<SkinUIController>(PopupController::POPUP_NAME::Skin);
}

// Hides the notice as well as showing it, so it goes once no unlocked skin is left unviewed.
void BtnSkin_MainMenu::UpdateNotice() {
    if (objNotice != nullptr)
        objNotice->SetActive(skinController != nullptr && skinController->isExistUnviewUnlockedBall());
}

}  // namespace game
