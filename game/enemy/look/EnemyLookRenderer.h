#pragma once

#include <memory>

#include "engine/render/FigureRenderer.h"
#include "game/enemy/look/EnemyLook.h"

namespace engine {
class ComponentRegistry;
class Sprite;
}  // namespace engine

namespace game {

class EnemyController;

// Draws an enemy's figure in the enemies' look, on the enemy's drawing child "DataBiding". The mood
// comes from the figure's animation ("die", "angry", "boom") or else from the enemy's state: asleep
// it dozes, awake its eyes follow the ball. The palette is the map's world, picked at the start.
class EnemyLookRenderer : public engine::FigureRenderer {
  public:
    static void Register(engine::ComponentRegistry& registry);

    // Enemies are drawn between the level's elements and the ball, unless a template says otherwise.
    EnemyLookRenderer() { RequestSortingLayer("Default"); }

    float pixelsPerUnit = 100;
    // The block's body turns as it rolls; round bodies are drawn upright.
    bool turnsWithBody = false;

    void Awake() override;
    void Start() override;
    void Draw(engine::DrawContext& context) override;
    engine::Bounds2D bounds() const override;

    EnemyLook::Mode CurrentMode() const;
    // The pose the body is painted in now: the mood's animation at its moment.
    engine::FigurePose BodyPose() const;
    // Where the pupils look: towards the ball, at most one unit long.
    engine::Vector2 Gaze(engine::Vector2 from) const;

  private:
    void EnsureArt();
    EnemyController* enemy_ = nullptr;
    float phase_ = 0;
    std::shared_ptr<engine::FigureArt> face_, boom_;
    std::shared_ptr<engine::Sprite> pupil_;
};

}  // namespace game
