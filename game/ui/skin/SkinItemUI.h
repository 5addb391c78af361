#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/core/OwnedEvent.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// One tile of the skin grid: the ball, a lock while not owned, a ring on the selected tile, a star on
// the skin in use, and a "new" badge on a skin unlocked but not looked at yet.
class SkinItemUI : public engine::Component {
  public:
    engine::GameObject* objSelected = nullptr;
    engine::GameObject* objCurrent = nullptr;
    engine::GameObject* objLocked = nullptr;
    engine::GameObject* iconUnView = nullptr;
    engine::Image* mainBall = nullptr;
    engine::Button* button = nullptr;
    int idBall = 0;
    bool isLocked = false;
    bool isSelected = false;
    bool isCurrent = false;
    bool isViewed = true;

    // Raised by a tapped tile with its skin id.
    inline static OwnedEvent<int> OnSelectItem;

    static SkinItemUI& Build(engine::GameObject& parent, engine::Vector2 position, float side);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void SetSkin(int id, const std::string& nameSkinSpine, bool locked, bool viewed);
    void Refresh();
    void Tapped();

  private:
    int listener_ = -1;
};

}  // namespace game
