/*
 * Gathers the tag strings in one place, so that code comparing tags shares a single spelling. A
 * constant can be passed as the tag to FindChildByTagHelper, which hands it on to CompareTag.
 * Changing a value here without changing the templates makes such lookups come back without a
 * match.
 */
#pragma once

namespace game {

// Object tags the elements compare, exactly as the level templates spell them.
struct ElementTags {
    static constexpr const char* BALL = "Ball";
    static constexpr const char* TERRAIN = "Terrain";
    static constexpr const char* COIN = "Coin";
    static constexpr const char* WATER = "Water";
    static constexpr const char* BULLET = "Bullet";
    static constexpr const char* GUN = "Gun";
    static constexpr const char* ENEMY = "Enemy";
    static constexpr const char* SAW = "Saw";
    // Marks bare end points, so search for it with engine::Transform as the type.
    static constexpr const char* TARGET_MOVE = "TargetMove";
    static constexpr const char* CHAIN = "Chain";
    static constexpr const char* LIMIT_LEFT = "LimitLeft";
    static constexpr const char* LIMIT_RIGHT = "LimitRight";
    static constexpr const char* VINES = "Vines";
    static constexpr const char* WOOD_BAR_HORIZONTAL = "WoodBarHorizontal";
    static constexpr const char* WOOD_BAR_VERTICAL = "WoodBarVertical";
    static constexpr const char* WOOD_IRON_CHAIN = "WoodIronChain";
    static constexpr const char* PLATFORM = "Platform";
    // The drawing layer of water and boats.
    static constexpr const char* ELEMENT_SORTING_LAYER = "Element";
};

}  // namespace game
