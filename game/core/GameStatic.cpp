/*
 * Applies the level and skin rules on top of the cached profile properties. Level changes made
 * here write both the stored LEVEL and the run-time CUR_LEVEL, so the two agree. The name
 * functions give an empty string for a value outside their enum.
 */
#include "game/core/GameStatic.h"

#include "game/core/ProfileSetting.h"

namespace game {

const char* GameStatic::SceneName(SCENE_NAME scene) {
    switch (scene) {
        case SCENE_NAME::SpashScreen:
            return "SpashScreen";
        case SCENE_NAME::MainMenu:
            return "MainMenu";
        case SCENE_NAME::SampleScene:
            return "SampleScene";
        case SCENE_NAME::MainSaga:
            return "MainSaga";
    }
    return "";
}

const char* GameStatic::TagName(OBJECT_TAG tag) {
    switch (tag) {
        case OBJECT_TAG::Ball:
            return "Ball";
        case OBJECT_TAG::Terrain:
            return "Terrain";
        case OBJECT_TAG::Coin:
            return "Coin";
    }
    return "";
}

const std::string& GameStatic::KEY_TEST_MODE() {
    return ProfileSetting::Current().testModeCode;
}

void GameStatic::SET_LEVEL(int level) {
    LEVEL = level;
    CUR_LEVEL = LEVEL;
}

// With LEVEL 10 and maxLevel 10, 11 is assigned first and then replaced: by startLevel when
// isReset is set, otherwise by 10.
void GameStatic::INCREASE_LEVEL(int startLevel, int maxLevel, bool isReset) {
    LEVEL = LEVEL + 1;
    CUR_LEVEL = LEVEL;
    if (LEVEL > maxLevel) SET_LEVEL(isReset ? startLevel : maxLevel);
}

void GameStatic::TrySkin(int idTryBall) {
    // The skin to return to is noted only while no try is running: with skin 2, trying 5 and then
    // 7 keeps 2. CURRENT_SKIN itself is not changed.
    if (CURRENT_SKIN_TRY == 0) CURRENT_SKIN_BEFORE_TRY = CURRENT_SKIN.Get();
    CURRENT_SKIN_TRY = idTryBall;
}

void GameStatic::ResetForNewProcess() {
    // A property added to GameStatic needs a line here too, or its cached value outlives the
    // reset.
    COIN.ForgetCache();
    HEART.ForgetCache();
    IS_UNLIMITED_HEART.ForgetCache();
    LEVEL.ForgetCache();
    BONUS_COIN_DAILY.ForgetCache();
    BONUS_COIN_SPINWHEEL.ForgetCache();
    FREE_SPIN.ForgetCache();
    SOUND.ForgetCache();
    MUSIC.ForgetCache();
    VIBRATION.ForgetCache();
    CURRENT_SKIN.ForgetCache();
    CURRENT_SKIN_TRY.ForgetCache();
    CURRENT_SKIN_BEFORE_TRY.ForgetCache();
    CURRENT_NAME_SKIN.ForgetCache();
    ACCUMLATE_COIN.ForgetCache();
    TEST_MODE.ForgetCache();
    CUR_LEVEL = 0;
    IS_LOSE_HEART = false;
    CURRENT_TYPE_MAP.reset();
}

}  // namespace game
