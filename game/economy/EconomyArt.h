#pragma once

#include "engine/math/Math.h"

namespace engine {
class ArtCanvas;
class SpriteLibrary;
}  // namespace engine

namespace game {

// The pictures of coins, hearts and the magnet, drawn by code: the same painters make the world's
// coins and TV screens and the level screen's bonus panel, coin counter and magnet badge. Painters take
// canvas pixels (origin top-left, y down).
class EconomyArt {
  public:
    static constexpr const char* COIN = "economy/coin";
    static constexpr const char* HEART = "economy/heart";
    static constexpr const char* MAGNET = "economy/magnet";
    static constexpr const char* PILL = "economy/pill";
    static constexpr const char* COUNTER = "economy/counter";
    static constexpr const char* BADGE = "economy/badge";

    // A gold coin of radius `r`: darker rim, embossed star. `shine` from 0 to 1 sweeps a glint across
    // its face (below 0: none); `sparkle` from 0 to 1 grows a four-point twinkle at its upper right.
    static void PaintCoin(engine::ArtCanvas& canvas, engine::Vector2 centre, float r, float shine,
                          float sparkle);
    // A glossy red heart about 2 x `r` wide.
    static void PaintHeart(engine::ArtCanvas& canvas, engine::Vector2 centre, float r);
    // A red horseshoe magnet with steel tips, opening upwards, about 2 x `r` across.
    static void PaintMagnet(engine::ArtCanvas& canvas, engine::Vector2 centre, float r);
    // A four-point star of half-length `r`.
    static void PaintSparkle(engine::ArtCanvas& canvas, engine::Vector2 centre, float r, engine::Color color);

    // Adds the level screen's bonus pictures to the library (once; later calls keep what is there).
    static void AddSprites(engine::SpriteLibrary& sprites);
};

}  // namespace game
