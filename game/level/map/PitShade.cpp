#include "game/level/map/PitShade.h"

#include <memory>

#include "engine/render/ArtCanvas.h"

namespace game {

namespace {

// One narrow strip of the gradient, stretched to any level's width.
std::shared_ptr<engine::Sprite> ShadeSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        engine::ArtCanvas c(4, 128);
        c.VerticalGradient(engine::Hex(0x214a32, 0.0f), engine::Hex(0x16301f, 0.92f));
        return engine::Sprite::Create(c.TakeImage(), "pit shade", 32, {0, 0});
    }();
    return sprite;
}

}  // namespace

PitShade::PitShade() {
    RequestSortingLayer("Scenery");
    SetSortingOrder(-100);
}

void PitShade::Awake() {
    SetSprite(ShadeSprite());
    SetSize({width, height});
}

}  // namespace game
