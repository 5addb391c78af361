/*
 * Holds the animation names as text that must match the figures letter for letter. The look code
 * compares the same strings, and a name it doesn't recognise gets the idle face.
 */
#pragma once

namespace game {

// The animation names every ball figure provides; the specials may be missing from a skin.
struct BALL_ANIMATION_NAME {
    static constexpr const char* LAUGH = "Laugh";
    static constexpr const char* LAUGH2 = "Laugh_2";
    static constexpr const char* HURT = "Hurt";
    static constexpr const char* SAD = "Angry";
    // The text is the key, not the constant's name: "Falied" selects the sad face with a tear, and
    // any other spelling would select idle.
    static constexpr const char* REVIVE = "Falied";
    static constexpr const char* LOVE = "Love";
    static constexpr const char* DIE_IN_WATTER = "Die_In_Water";
    static constexpr const char* IDLE = "Stand_still";
    static constexpr const char* GLANCED = "Glanced";
    static constexpr const char* RIGHT_HAND = "Hand_pointing_R";
    static constexpr const char* LEFT_HAND = "Hand_pointing_L";
    static constexpr const char* SPECIAL_COOL = "Cool";
    static constexpr const char* SPECIAL_FAILED_2 = "Falied_2";
    static constexpr const char* SPECIAL_GLANCE = "Glance";
    static constexpr const char* SPECIAL_LIKE = "Like";
    static constexpr const char* SPECIAL_WOW = "Wow";
    static constexpr const char* SPECIAL_LAUGH_3 = "Laugh_3";
};

}  // namespace game
