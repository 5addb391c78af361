#include "game/elements/ElementBaseComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/elements/Boat.h"
#include "game/elements/ChangeSorttingLayer.h"
#include "game/elements/ChangerRenderLayer.h"
#include "game/elements/ChildInParent.h"
#include "game/elements/DameController.h"
#include "game/elements/Ellement.h"
#include "game/elements/SensorController.h"
#include "game/elements/SpineElement.h"
#include "game/elements/TreeFrontOfBall.h"

namespace game {

namespace {

template <class T>
void RegisterOnce(engine::ComponentRegistry& registry, const char* name) {
    if (!registry.IsRegistered(name)) T::Register(registry);
}

}  // namespace

void RegisterElementBaseComponents(engine::ComponentRegistry& registry) {
    RegisterOnce<DameController>(registry, "DameController");
    RegisterOnce<SensorController>(registry, "SensorController");
    RegisterOnce<ChildInParent>(registry, "ChildInParent");
    RegisterOnce<ChangerRenderLayer>(registry, "ChangerRenderLayer");
    RegisterOnce<ChangeSorttingLayer>(registry, "ChangeSorttingLayer");
    RegisterOnce<Boat>(registry, "Boat");
    RegisterOnce<TreeFrontOfBall>(registry, "TreeFrontOfBall");
    RegisterOnce<SpineElement>(registry, "SpineElement");
    RegisterOnce<Ellement>(registry, "Ellement");
}

}  // namespace game
