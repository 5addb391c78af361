/*
 * Binds the pickup component classes to the names by which templates and maps ask for them.
 */
#include "game/pickups/PickupComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinArt.h"
#include "game/pickups/ItemTVCoin.h"
#include "game/pickups/ItemTVHeart.h"
#include "game/pickups/ItemTVMagnet.h"
#include "game/pickups/ItemTVSkin.h"
#include "game/pickups/TVArt.h"

namespace game {

void RegisterPickupComponents(engine::ComponentRegistry& registry) {
    // The name is checked first so that a repeated call, or an earlier registration under the same
    // name, does not lead to a second Register.
    if (!registry.IsRegistered("Coin")) registry.Register<Coin>("Coin");
    if (!registry.IsRegistered("ItemTVCoin")) registry.Register<ItemTVCoin>("ItemTVCoin");
    if (!registry.IsRegistered("ItemTVHeart")) registry.Register<ItemTVHeart>("ItemTVHeart");
    if (!registry.IsRegistered("ItemTVMagnet")) registry.Register<ItemTVMagnet>("ItemTVMagnet");
    if (!registry.IsRegistered("ItemTVSkin")) registry.Register<ItemTVSkin>("ItemTVSkin");
    // The two pictures go through RegisterOnce in place of the explicit check.
    registry.RegisterOnce<CoinArt>("CoinArt");
    registry.RegisterOnce<TVArt>("TVArt");
}

}  // namespace game
