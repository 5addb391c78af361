/*
 * Registers the component types that popup templates name, so a template loader using this
 * registry can build them. Each of the two checks guards its own group, so a repeated call adds
 * nothing twice.
 */
#include "game/ui/popup/PopupComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/popup/ButtonAnimation.h"
#include "game/ui/popup/LoadingScene.h"
#include "game/ui/popup/LoadingScene2.h"
#include "game/ui/popup/NoticeMessage.h"
#include "game/ui/popup/PopupGetReward.h"
#include "game/ui/popup/PopupInformation.h"
#include "game/ui/popup/PopupPause.h"
#include "game/ui/popup/PopupRateUs.h"

namespace game {

void RegisterPopupComponents(engine::ComponentRegistry& registry) {
    // The UI types come first because popup fields refer to images, texts and buttons.
    if (!registry.IsRegistered("Image")) engine::RegisterUiComponents(registry);
    // PopupPause stands for the whole group.
    if (registry.IsRegistered("PopupPause")) return;
    Popup::Register(registry);
    ButtonAnimation::Register(registry);
    NoticeMessage::Register(registry);
    PopupInformation::Register(registry);
    PopupPause::Register(registry);
    PopupRateUs::Register(registry);
    PopupGetReward::Register(registry);
    LoadingScene::Register(registry);
    LoadingScene2::Register(registry);
}

}  // namespace game
