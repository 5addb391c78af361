#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/SkeletonFigure.h"
#include "engine/math/Math.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/FigureArt.h"
#include "engine/render/Sprite.h"

namespace game {

// The arena boss's look, drawn by code from its figure data (assets/Figures/Boss/): a big round body
// with big eyes, mossy on grass maps and steel with warning orange on factory maps. The animation is
// the mood: "appear" pops in, "idle" breathes, "jump" crouches and stretches, "stun"/"stun1" sag with
// swirling eyes, "hit" squeezes its eyes shut and flashes, "die" flattens and fades, and the attack
// poses "prepare" (wind-up, angry), "attack" (mouth wide) and "cooldown" (panting). "stars" is the
// ring of stars its stun effect shows over its head.
class BossLook {
  public:
    enum class Mode { Appear, Idle, Jump, Stun, Hit, Die, Prepare, Attack, Cooldown, Stars };

    // Half the body's height in world units; the collider's radius.
    static constexpr float RADIUS = 0.8f;
    // World units covered by the body's picture, centred on the boss.
    static constexpr float ART_SIZE = 3.2f;
    static constexpr float STARS_SIZE = 1.8f;

    static Mode ModeOf(std::string_view animation);
    // How the body is squashed (about its bottom) and shifted at a moment of a mood.
    struct Motion {
        engine::Vector2 squash{1, 1};
        engine::Vector2 offset;
        float alpha = 1;
        float scale = 1;
    };
    static Motion MotionAt(Mode mode, float normalized);

    static void Paint(engine::ArtCanvas& canvas, const engine::FigurePose& pose);
    static void PaintStars(engine::ArtCanvas& canvas, const engine::FigurePose& pose);
    static std::shared_ptr<engine::FigureArt> BodyArt();
    static std::shared_ptr<engine::FigureArt> StarsArt();
    // Boss `number`'s face for its health bar and the level map ("avatarboss/boss" + number): its
    // figure idle in its own world's colours; null when the boss has no figure yet.
    static std::shared_ptr<engine::Sprite> Portrait(int number);
    static constexpr int PORTRAIT_PIXELS = 240;
};

}  // namespace game
