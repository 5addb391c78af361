#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
}

namespace game {

class GroupBall;
class SkinController;

// The skin grid: the coin skins (free ones first by price), the premium skins and the mission skins,
// each under its heading, filled each time the grid is shown.
class ScrollViewAllBall : public engine::Component {
  public:
    GroupBall* coinGroup = nullptr;
    GroupBall* premiumGroup = nullptr;
    GroupBall* achievementGroup = nullptr;
    SkinController* skinController = nullptr;

    static ScrollViewAllBall& Build(engine::GameObject& parent, engine::Vector2 position);

    void OnEnable() override;
    void Fill();

  private:
    engine::Text* headings_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace game
