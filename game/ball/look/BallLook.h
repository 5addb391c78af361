#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/math/Math.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/FigureArt.h"

namespace game {

// The ball's look, drawn by code: a round body in the skin's colours and pattern, and a face whose
// expression is the pose's animation at its time. Skins are described by the figure data's style
// (see assets/Figures/Ball/BallFigures.json): "body", "shade", "outline", "accent", "accent2" as
// "#rrggbb" and "pattern" as one of the names of BallLook::PATTERNS.
class BallLook {
  public:
    // Room around the ball, in ball radii from its centre: hands, hearts, bubbles and stars reach here.
    static constexpr float LEFT = 1.75f, RIGHT = 1.75f, BELOW = 1.3f, ABOVE = 2.0f;
    static constexpr const char* PATTERNS[] = {
        "plain", "spots",  "stripes", "meridians", "band",    "halves", "segments", "star",    "heart",
        "bolt",  "zigzag", "checks",  "freckles",  "patches", "rings",  "rainbow",  "stitches"};

    // The whole ball, or one of the three layers a rolling ball is drawn in: the body and its pattern
    // (turning with the ball), the light on it (kept upright, so the light stays where the sun is),
    // and the rim, face and extras on top (turning with the ball).
    enum class Layer { All, Base, Light, Top };

    // Paints the ball of `radius` pixels centred at `center` in the pose's skin and expression.
    static void Paint(engine::ArtCanvas& canvas, engine::Vector2 center, float radius,
                      const engine::FigurePose& pose, Layer layer = Layer::All);
    // Paints the pose over a whole canvas sized for a ball of `radius` pixels (LEFT..RIGHT, BELOW..ABOVE).
    static void PaintFitted(engine::ArtCanvas& canvas, const engine::FigurePose& pose, Layer layer = Layer::All);

    // A FigureArt for balls of `radius` world units drawn at `pixelsPerUnit`, with the ball's centre
    // at the object's position.
    static std::shared_ptr<engine::FigureArt> MakeArt(float radius, float pixelsPerUnit = 100,
                                                      float framesPerSecond = 30, Layer layer = Layer::All);

    // "#rrggbb" (or "#rrggbbaa") to a colour; `fallback` when the text is not one.
    static engine::Color ParseColor(const nlohmann::json& value, engine::Color fallback);
};

}  // namespace game
