#pragma once

#include "engine/core/Component.h"
#include "game/core/GameStatic.h"

namespace game {

// Decoration that belongs to one map type: at start it shows itself and its direct children when the
// level's map type is `typeMapActive`, and hides itself otherwise.
class ActiveByTypeMap : public engine::Component {
  public:
    GameStatic::TYPEMAP typeMapActive = GameStatic::TYPEMAP::Grass;

    void Start() override;
};

}  // namespace game
