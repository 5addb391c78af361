#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/SkeletonFigure.h"
#include "engine/math/Math.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/FigureArt.h"

namespace game {

// The enemies' look, drawn by code from their figure data (assets/Figures/Enemy/): a rolling block,
// a round hopper and a round bomb with a fuse, each with a face. The figure's kind ("square",
// "follow", "bomb") picks the shape, its skin ("grass" or "factory") the palette of the style, and the
// animation the mood: "idle" drowsy, "move" wide awake, "die" squashed with crossed eyes, "angry" red
// with the fuse sparking, "boom" an orange burst. The body and the face are separate pictures, so a
// rolling block keeps its face upright, and the pupils are drawn apart to follow the ball.
class EnemyLook {
  public:
    enum class Kind { Square, Follow, Bomb };
    enum class Mode { Idle, Move, Die, Angry, Boom };

    // World units covered by the body and face pictures, centred on the enemy.
    static constexpr float ART_SIZE = 1.8f;
    // World units covered by the burst, centred on the bomb: its blast reaches DEFAULT_BURST_RADIUS.
    static constexpr float BOOM_SIZE = 4.8f;
    static constexpr float DEFAULT_BURST_RADIUS = 2.0f;
    // Half the body's height, for each kind.
    static float HalfHeight(Kind kind);

    // How the body is squashed and shifted at a moment of a mood, anchored at its bottom.
    struct Motion {
        engine::Vector2 offset;
        engine::Vector2 squash{1, 1};
        float alpha = 1;
    };
    static Motion MotionAt(Kind kind, Mode mode, float normalized);

    // Where the eyes sit on the unsquashed body (world units from its centre) and how big they are.
    struct Eyes {
        engine::Vector2 left, right;
        engine::Vector2 radii;
        float pupil = 0.05f;
    };
    static Eyes EyesOf(Kind kind, Mode mode);

    static Kind KindOf(const engine::SkeletonData* data);
    static Mode ModeOf(std::string_view animation);
    static const char* AnimationOf(Mode mode);

    // The pictures: the body of the pose's animation, the face of its mood, the burst, and a pupil.
    static void PaintBody(engine::ArtCanvas& canvas, const engine::FigurePose& pose);
    static void PaintFace(engine::ArtCanvas& canvas, const engine::FigurePose& pose);
    static void PaintBoom(engine::ArtCanvas& canvas, const engine::FigurePose& pose);
    static void PaintPupil(engine::ArtCanvas& canvas);

    static std::shared_ptr<engine::FigureArt> BodyArt(float pixelsPerUnit);
    static std::shared_ptr<engine::FigureArt> FaceArt(float pixelsPerUnit);
    static std::shared_ptr<engine::FigureArt> BoomArt();
    static std::shared_ptr<engine::Sprite> Pupil(float pixelsPerUnit);
};

}  // namespace game
