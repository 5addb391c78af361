#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the coins and TV items known to templates and maps: Coin, ItemTVCoin, ItemTVHeart,
// ItemTVMagnet, ItemTVSkin and their pictures CoinArt ("radius", "sortingOrder") and TVArt ("kind",
// "sortingOrder"). Names already registered are kept.
void RegisterPickupComponents(engine::ComponentRegistry& registry);

}  // namespace game
