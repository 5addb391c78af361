/*
 * Registers the component types that the level screen's HUD is made of, testing for each name
 * first so that the function can run again on the same registry, or after a caller has put in its
 * own type under one of the names.
 */
#include "game/ui/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/BtnMoveControlUI.h"
#include "game/ui/BtnPauseGame.h"
#include "game/ui/MobileInputController.h"
#include "game/ui/TutorialButtonsIngame.h"
#include "game/ui/UpdateBallSkinUIIngame.h"
#include "game/ui/UpdateBloodHeart.h"

namespace game {

void RegisterHudComponents(engine::ComponentRegistry& registry) {
    // The one name "Image" answers for the whole widget set: when it is known, the engine's other
    // widgets are taken as registered too.
    if (!registry.IsRegistered("Image")) engine::RegisterUiComponents(registry);
    if (!registry.IsRegistered("MobileInputController")) MobileInputController::Register(registry);
    if (!registry.IsRegistered("BtnMoveControlUI")) BtnMoveControlUI::Register(registry);
    if (!registry.IsRegistered("BtnPauseGame")) BtnPauseGame::Register(registry);
    if (!registry.IsRegistered("TutorialButtonsIngame")) TutorialButtonsIngame::Register(registry);
    if (!registry.IsRegistered("UpdateBloodHeart")) UpdateBloodHeart::Register(registry);
    if (!registry.IsRegistered("UpdateTextHeart")) UpdateTextHeart::Register(registry);
    if (!registry.IsRegistered("UpdateBallSkinUIIngame")) UpdateBallSkinUIIngame::Register(registry);
}

}  // namespace game
