#pragma once

namespace engine {
class DiContainer;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class CurrencyTextUI;
class UIBonusInGame;

// The bonus display of the level screen, built as a canvas of its own above the HUD: the panel at
// top centre (an icon and "+N"), the coin counter under it by a coin, and the magnet badge beside
// the hearts at the top left. Sprites come from EconomyArt::AddSprites.
struct InGameBonusHud {
    UIBonusInGame* bonus = nullptr;
    CurrencyTextUI* coinPlayer = nullptr;

    static constexpr int SORTING_ORDER = 11;

    // Built under construction and then injected from `container`.
    static InGameBonusHud Build(engine::Runtime& runtime, engine::DiContainer* container,
                                engine::Scene* scene = nullptr);
};

}  // namespace game
