#pragma once

#include "engine/core/ObjectHandle.h"

namespace engine {
class DiContainer;
class GameObject;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class BtnMoveControlUI;
class BtnPauseGame;
class ControlsForDevice;
class MobileInputController;
class TutorialButtonsIngame;
class UpdateBloodHeart;
class UpdateTextHeart;

// The level screen's controls and HUD, built as one canvas: left and right at the bottom left under
// the left thumb, jump at the bottom right under the right one (shown while the player plays by
// touch), pause at the top right, and the hearts with their blood drops at the top left. Sprites come from
// AddHudSprites.
struct InGameHud {
    engine::GameObject* root = nullptr;
    MobileInputController* left = nullptr;
    MobileInputController* right = nullptr;
    MobileInputController* jump = nullptr;
    BtnPauseGame* pause = nullptr;
    UpdateBloodHeart* hearts = nullptr;
    // Shows the three buttons while the player plays by touch, and the tutorial's pictures for the
    // device in use.
    ControlsForDevice* device = nullptr;
    // Gone at once beyond the first level, hence a handle.
    engine::Handle<TutorialButtonsIngame> tutorial;

    static constexpr int SORTING_ORDER = 10;

    // Built under construction and then injected from `container` (which may be null in tests that
    // wire the fields by hand).
    static InGameHud Build(engine::Runtime& runtime, engine::DiContainer* container,
                           engine::Scene* scene = nullptr);
};

}  // namespace game
