/*
 * Turns button presses on the level map into scene transfers. Start hooks up the listeners, a
 * press fires SignalTransferScene, and OnDestroy unhooks what Start added. Inject has to run
 * before Start, which uses the popup controller it resolves.
 */
#include "game/scenes/MenuStandIns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/ui/popup/PopupController.h"

namespace game {

using Scene = GameStatic::SCENE_NAME;

void MainSagaStandIn::Inject(engine::DiContainer& container) {
    // Either may be absent, so each use tests for null first.
    signalBus = container.TryResolve<engine::SignalBus>();
    popups = container.TryResolve<PopupController>();
}

void MainSagaStandIn::Start() {
    // Back with no popup open leaves the map for the hub.
    if (popups != nullptr) popups->onBackUnanswered = [this] { Back(); };
    if (btnBack != nullptr)
        listeners_.emplace_back(btnBack, btnBack->onClick.AddListener([this] { Back(); }));
    for (auto& [button, level] : levelButtons) {
        // With LEVEL at 3, the buttons for 1 to 3 open and 4 stays shut.
        const bool open = level <= GameStatic::LEVEL.Get();
        button->interactable = open;
        if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->grey = !open;
        // A copy, so each listener keeps its own level after the loop.
        const int chosen = level;
        listeners_.emplace_back(button, button->onClick.AddListener([this, chosen] { PlayLevel(chosen); }));
    }
}

void MainSagaStandIn::OnDestroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
}

void MainSagaStandIn::Back() {
    if (signalBus != nullptr) signalBus->Fire(SignalTransferScene(Scene::MainSaga, Scene::MainMenu));
}

void MainSagaStandIn::PlayLevel(int level) {
    if (level > GameStatic::LEVEL.Get()) return;
    // Set before the signal fires, so its handlers find the new level.
    GameStatic::CUR_LEVEL = level;
    // The map names the main menu as the scene it leaves, so the level opens behind a loading screen.
    if (signalBus != nullptr) signalBus->Fire(SignalTransferScene(Scene::MainMenu, Scene::SampleScene));
}

}  // namespace game
