/*
 * Turns a click on its own object's button into a scene transfer signal from the main menu to the
 * saga map; without a bus the click does nothing.
 */
#include "game/ui/menu/BtnGoToSaga.h"

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"

namespace game {

void BtnGoToSaga::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void BtnGoToSaga::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        listener_ = button->onClick.AddListener([this] { OnClick(); });
}

void BtnGoToSaga::OnDestroy() {
    // The id stays -1 when no button was found at start, so only a listener that was really added
    // is removed.
    if (auto* button = gameObject().GetComponent<engine::Button>(); button != nullptr && listener_ >= 0)
        button->onClick.RemoveListener(listener_);
}

void BtnGoToSaga::OnClick() {
    using Scene = GameStatic::SCENE_NAME;
    if (signalBus != nullptr) signalBus->Fire(SignalTransferScene(Scene::MainMenu, Scene::MainSaga));
}

}  // namespace game
