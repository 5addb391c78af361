/*
 * Switches automatic coin collection on by firing one signal when the TV is touched.
 */
#include "game/pickups/ItemTVMagnet.h"

#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"

namespace game {

void ItemTVMagnet::Start() {
    type = Type::Magnet;
}

void ItemTVMagnet::HandleResult() {
    if (signalBus) signalBus->Fire(SignalAutoCollectCoin(true));
}

}  // namespace game
