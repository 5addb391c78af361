/*
 * Dresses the linked skeleton figure once, at start, in the skin name stored in GameStatic;
 * without a linked figure it does nothing.
 */
#include "game/ui/UpdateBallSkinUIIngame.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameStatic.h"

namespace game {

void UpdateBallSkinUIIngame::Register(engine::ComponentRegistry& registry) {
    registry.Register<UpdateBallSkinUIIngame>("UpdateBallSkinUIIngame")
        .Ref("mainBall", &UpdateBallSkinUIIngame::mainBall);
}

void UpdateBallSkinUIIngame::Start() {
    if (auto* figure = mainBall.Get()) figure->SetSkin(GameStatic::CURRENT_NAME_SKIN.Get());
}

}  // namespace game
