/*
 * Fills the registry with the element component types, each under the string by which templates
 * and maps refer to it. The calls don't depend on one another except at the end, where the UI
 * components go in ahead of LevelTextArt, which mirrors a Text. Every step tolerates names that
 * are already present, so the function can run again on the same registry.
 */
#include "game/elements/ElementBaseComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/elements/AutoMoveToTarget.h"
#include "game/elements/Boat.h"
#include "game/elements/ChangeSorttingLayer.h"
#include "game/elements/ChangerRenderLayer.h"
#include "game/elements/ChildInParent.h"
#include "game/elements/DameController.h"
#include "game/elements/ElementArt.h"
#include "game/elements/Ellement.h"
#include "game/elements/LevelTextArt.h"
#include "game/elements/SensorController.h"
#include "game/elements/SpineElement.h"
#include "game/elements/TreeFrontOfBall.h"

namespace game {

void RegisterElementBaseComponents(engine::ComponentRegistry& registry) {
    registry.RegisterOnce<DameController>("DameController");
    registry.RegisterOnce<SensorController>("SensorController");
    registry.RegisterOnce<ChildInParent>("ChildInParent");
    registry.RegisterOnce<ChangerRenderLayer>("ChangerRenderLayer");
    registry.RegisterOnce<ChangeSorttingLayer>("ChangeSorttingLayer");
    registry.RegisterOnce<Boat>("Boat");
    registry.RegisterOnce<TreeFrontOfBall>("TreeFrontOfBall");
    registry.RegisterOnce<SpineElement>("SpineElement");
    registry.RegisterOnce<Ellement>("Ellement");
    registry.RegisterOnce<AutoMoveToTarget>("AutoMoveToTarget");
    registry.RegisterOnce<ElementArt>("ElementArt");
    // The level name on the start sign and the gate is a Text mirrored by a LevelTextArt.
    if (!registry.IsRegistered("Text")) engine::RegisterUiComponents(registry);
    // LevelTextArt looks up an engine::Text on its own object in Awake, so a template needs both
    // names.
    registry.RegisterOnce<LevelTextArt>("LevelTextArt");
}

}  // namespace game
