#pragma once

#include "engine/render/FigureRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The jump tutorial's hand painted in code from its pose: a hand over a round jump button. In
// "jump-right" it presses the button and a green tick shows; in "jump-wrong" it presses and a red cross
// shows. Any other pose is the hand waiting above the button.
class TutorialHandArt : public engine::FigureRenderer {
  public:
    static constexpr float SIZE = 1.6f;  // world units, square

    static void Register(engine::ComponentRegistry& registry);

    TutorialHandArt() { RequestSortingLayer("FrontCharacter"); }

    void Awake() override;

    // How far down the finger presses the button in a pose, 0 to 1.
    static float PressOf(const engine::FigurePose& pose);
};

}  // namespace game
