#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SoundManager;

// A button that clicks audibly: the click sound first (subject to the sound setting), then the
// button's own action.
class SoundClickButton : public engine::Component {
  public:
    SoundManager* soundManager = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    // Called by the widget layer when a pointer clicks the button.
    void OnPointerClick();
    virtual void OnButtonClick() {}
};

}  // namespace game
