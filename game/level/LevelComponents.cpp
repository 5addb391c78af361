#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/CheckPointController.h"
#include "game/level/CheckPointDataBiding.h"
#include "game/level/FinishLevel.h"
#include "game/level/StartLevel.h"

namespace game {

namespace {

template <class T>
void RegisterOnce(engine::ComponentRegistry& registry, const char* name) {
    if (!registry.IsRegistered(name)) T::Register(registry);
}

}  // namespace

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    RegisterOnce<StartLevel>(registry, "StartLevel");
    RegisterOnce<CheckPointController>(registry, "CheckPointController");
    RegisterOnce<CheckPointDataBiding>(registry, "CheckPointDataBiding");
    RegisterOnce<FinishLevel>(registry, "FinishLevel");
}

}  // namespace game
