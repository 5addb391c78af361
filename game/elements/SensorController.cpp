/*
 * Passes a trigger entry on to the parent's ISensorHandler and then deactivates the sensor's own
 * object. Awake only warns about a missing or solid collider and leaves the component in place.
 */
#include "game/elements/SensorController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/elements/ISensorHandler.h"

namespace game {

void SensorController::Register(engine::ComponentRegistry& registry) {
    registry.Register<SensorController>("SensorController");
}

void SensorController::Awake() {
    auto* collider = gameObject().GetComponent<engine::Collider2D>();
    if (!collider)
        engine::Log::Warning("SensorController on '" + gameObject().name() +
                             "' has no collider; it never fires");
    else if (!collider->isTrigger())
        engine::Log::Warning("SensorController on '" + gameObject().name() +
                             "' has a solid collider; it never fires");
}

void SensorController::OnTriggerEnter2D(engine::Collider2D&) {
    // Several colliders can enter in the same physics step; only the first one counts.
    if (!gameObject().activeInHierarchy()) return;
    // A missing parent or handler is tolerated: the sensor is still used up by this entry.
    if (engine::GameObject* parent = gameObject().parent())
        if (auto* handler = parent->GetComponent<ISensorHandler>()) handler->HandleEvent();
    // This is what makes the check at the top turn away a second collider in the same step.
    gameObject().SetActive(false);
}

}  // namespace game
