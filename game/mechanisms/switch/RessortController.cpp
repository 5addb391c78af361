/*
 * Copies the mechanism, the cut scene and its delay onto a button once, at Start, and takes no
 * part afterwards. The button reads these values when it is pressed or released, not in its own
 * Start, so the two Start calls may run in either order.
 */
#include "game/mechanisms/switch/RessortController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/CutSceneController.h"
#include "game/elements/MoveByObjectControl.h"
#include "game/mechanisms/switch/RessortButtonController.h"

namespace game {

void RessortController::Register(engine::ComponentRegistry& registry) {
    registry.Register<RessortController>("RessortController")
        .Ref("ressortButtonController", &RessortController::ressortButtonController)
        .Ref("moveByRessortButton", &RessortController::moveByRessortButton)
        .Ref("cutSceneController", &RessortController::cutSceneController)
        .Field("timeDelayForCutScene", &RessortController::timeDelayForCutScene);
}

void RessortController::Start() {
    RessortButtonController* button = ressortButtonController.Get();
    if (!button) {
        engine::Log::Error("RessortController '" + gameObject().name() + "' has no button to wire");
        return;
    }
    // All three are overwritten without a check, so an empty handle or a delay of 0 here replaces
    // whatever the button had been given itself.
    button->moveByRessortButton = moveByRessortButton;
    button->cutSceneController = cutSceneController;
    button->timeDelayForCutScene = timeDelayForCutScene;
}

}  // namespace game
