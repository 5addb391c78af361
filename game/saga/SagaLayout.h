#pragma once

#include "engine/math/Math.h"

namespace game {

// Where the level map puts things: 16 stages of 10 levels along a winding path, grass and factory
// stages in pairs (the 20-level alternation of the worlds).
struct SagaLayout {
    static constexpr int LEVELS_PER_STAGE = 10;
    static constexpr int STAGES = 16;
    static constexpr float STEP = 190;    // content units between two levels
    static constexpr float MARGIN = 260;  // before the first level and after the last
    static constexpr float STAGE_WIDTH = STEP * LEVELS_PER_STAGE;

    static int StageOf(int level) { return (level - 1) / LEVELS_PER_STAGE + 1; }
    static int FirstLevel(int stage) { return (stage - 1) * LEVELS_PER_STAGE + 1; }
    static int LastLevel(int stage) { return stage * LEVELS_PER_STAGE; }
    static bool IsFactoryStage(int stage) { return ((stage - 1) / 2) % 2 == 1; }
    static float ContentWidth() { return 2 * MARGIN + STEP * (STAGES * LEVELS_PER_STAGE - 1); }
    // Centre of a level's button in the content, from its left edge; y from the content's middle.
    static engine::Vector2 ButtonPosition(int level);
    // The scroll position (0: left end, 1: right end) that centres content point `x` in a view
    // `viewWidth` wide. Nothing to scroll (content not wider than the view, or not laid out yet): 0.
    static float ScrollRatio(float contentWidth, float viewWidth, float x);
};

}  // namespace game
