#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/PlayerPrefKeys.h"
#include "game/core/PrefProperty.h"

namespace game {

// The player's profile as process-wide properties (each backed by one store key and cached), the
// run-time statics of the current level, the physics layer masks and the shared enumerations.
class GameStatic {
public:
    enum class STATEGAME { Start = 0, Win = 1, Lose = 2 };
    enum class SCENE_NAME { SpashScreen = 0, MainMenu = 1, SampleScene = 2, MainSaga = 3 };
    enum class TYPEMAP { Grass = 0, Factory = 1 };
    enum class OBJECT_TAG { Ball = 0, Terrain = 1, Coin = 2 };

    static const char* SceneName(SCENE_NAME scene);
    // The engine tag an OBJECT_TAG value is compared with.
    static const char* TagName(OBJECT_TAG tag);

    // The campaign's first and last level numbers.
    static constexpr int START_LEVEL = 1;
    static constexpr int MAX_LEVEL = 160;

    // Numbers read from the store keep to their ranges: counts and skin ids are never negative, the
    // unlocked level is one of the campaign's, the coin multipliers stay under the caps of their rewards.
    inline static PrefProperty<int> COIN{PlayerPrefKeys::KEY_COIN, 0, 0, INT_MAX};
    inline static PrefProperty<int> HEART{PlayerPrefKeys::KEY_HEART, 0, 0, INT_MAX};
    inline static PrefProperty<bool> IS_UNLIMITED_HEART{PlayerPrefKeys::KEY_LIMITED_HEART, false};
    inline static PrefProperty<int> LEVEL{PlayerPrefKeys::KEY_LEVEL, 1, START_LEVEL, MAX_LEVEL};
    inline static PrefProperty<float> BONUS_COIN_DAILY{PlayerPrefKeys::KEY_BONUS_COIN_DAILYREWARD, 0.0f, 0.0f, 4.0f};
    inline static PrefProperty<float> BONUS_COIN_SPINWHEEL{PlayerPrefKeys::KEY_BONUS_COIN_SPINWHEEL, 0.0f, 0.0f,
                                                                   5.0f};
    inline static PrefProperty<int> FREE_SPIN{PlayerPrefKeys::KEY_BONUS_FREE_SPIN_WHEEL_TICKET, 0, 0, INT_MAX};
    inline static PrefProperty<bool> SOUND{PlayerPrefKeys::KEY_SETTING_SOUND, true};
    inline static PrefProperty<bool> MUSIC{PlayerPrefKeys::KEY_SETTING_MUSIC, true};
    inline static PrefProperty<bool> VIBRATION{PlayerPrefKeys::KEY_SETTING_VIBRATION, true};
    inline static PrefProperty<int> CURRENT_SKIN{PlayerPrefKeys::KEY_USER_CURRENT_SKIN, 0, 0, INT_MAX};
    inline static PrefProperty<int> CURRENT_SKIN_TRY{PlayerPrefKeys::KEY_USER_CURRENT_SKIN_TRY, 0, 0, INT_MAX};
    inline static PrefProperty<int> CURRENT_SKIN_BEFORE_TRY{PlayerPrefKeys::KEY_USER_CURRENT_SKIN_BEFORE_TRY,
                                                            0, 0, INT_MAX};
    inline static PrefStringProperty CURRENT_NAME_SKIN{PlayerPrefKeys::KEY_USER_CURRENT_NAME_SKIN, "a_1"};
    inline static PrefProperty<int> ACCUMLATE_COIN{PlayerPrefKeys::KEY_GOLD_REWARD, 0, 0, INT_MAX};
    inline static PrefProperty<bool> TEST_MODE{PlayerPrefKeys::KEY_TEST_MODE, false};

    // Run-time statics, never persisted.
    inline static int CUR_LEVEL = 0;
    inline static bool IS_LOSE_HEART = false;
    inline static std::optional<TYPEMAP> CURRENT_TYPE_MAP;

    static constexpr int LAYER_BALL = 1 << 9;
    static constexpr int LAYER_TERRIAN = 1 << 10;
    static constexpr int LAYER_ELEMENT = 1 << 11;

    // The 14-digit code that switches test mode on: a setting (ProfileSetting.testModeCode).
    static const std::string& KEY_TEST_MODE();

    static void SET_LEVEL(int level);
    static void INCREASE_LEVEL(int startLevel, int maxLevel, bool isReset);
    static void TrySkin(int idTryBall);

    // Stands for a process restart in tests: forgets every cache and resets the run-time statics.
    static void ResetForNewProcess();
};

}  // namespace game
