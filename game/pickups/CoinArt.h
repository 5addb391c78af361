#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The picture of a coin: gold with a darker rim and an embossed star, a glint sweeping across its
// face as if it turned and a twinkle now and then. The frames are painted once per size, each when it
// is first drawn, and shared by every coin; each coin runs through them a little out of step with its
// neighbours.
class CoinArt : public engine::SpriteRenderer {
  public:
    static constexpr int FRAMES = 24;
    static constexpr float PERIOD = 2.4f;  // seconds per glint and twinkle
    // The finest frames, for the close-up the level opens with; farther views get a half or a third.
    static constexpr float PIXELS_PER_UNIT = 200.0f;

    static void Register(engine::ComponentRegistry& registry);

    CoinArt() { RequestSortingLayer("Element"); }

    float radius = 0.3f;  // world units

    void Awake() override;
    void LateUpdate() override;
    void Draw(engine::DrawContext& context) override;

    int frame() const { return shown_; }
    // The resolution of the frames drawn where a world unit shows `shown` pixels wide.
    static float FramePixelsPerUnit(float shown);
    float framesPixelsPerUnit() const { return framesPixelsPerUnit_; }
    // Coin pictures painted since the process started: building a level again must not add to it.
    static std::size_t PaintedCount();

  private:
    void Show(int frame);

    std::shared_ptr<const std::vector<std::shared_ptr<engine::Sprite>>> frames_;
    float framesPixelsPerUnit_ = PIXELS_PER_UNIT;
    float phase_ = 0;
    int shown_ = -1;
};

}  // namespace game
