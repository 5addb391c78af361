/*
 * Names the entries of the profile store in one place, as compile-time strings that GameStatic
 * hands to its properties. The text is the entry's identity: renaming a constant does not touch
 * saved data, but changing its text makes a value saved under the old text read as absent, and two
 * constants with equal text would share one value.
 */
#pragma once

namespace game {

// Every key of the profile store, spelled exactly as stored ("accumlate", "spinwhell" included).
// Keys other code writes as literals have a constant here too, so there is one list.
struct PlayerPrefKeys {
    static constexpr const char* KEY_COIN = "user_data_coin";
    static constexpr const char* KEY_HEART = "user_data_heart";
    // The constant says limited and the text unlimited; it backs IS_UNLIMITED_HEART, so a stored
    // true means unlimited.
    static constexpr const char* KEY_LIMITED_HEART = "user_unlimited_heart";
    static constexpr const char* KEY_LEVEL = "user_level";
    // Backs BONUS_COIN_DAILY, whose range is 0 to 4; the spin wheel entry below has its own range,
    // 0 to 5.
    static constexpr const char* KEY_BONUS_COIN_DAILYREWARD = "user_bonus_coin_from_dailyreward";
    static constexpr const char* KEY_BONUS_COIN_SPINWHEEL = "user_bonus_coin_from_spinwheel";
    static constexpr const char* KEY_BONUS_FREE_SPIN_WHEEL_TICKET = "user_bonus_free_spin_wheel_ticket";
    static constexpr const char* KEY_SETTING_SOUND = "user_setting_sound";
    static constexpr const char* KEY_SETTING_MUSIC = "user_setting_music";
    static constexpr const char* KEY_SETTING_VIBRATION = "user_setting_vibration";
    // The skin entries also start with user_setting_, so that prefix does not single out the
    // sound, music and vibration switches.
    static constexpr const char* KEY_USER_CURRENT_SKIN = "user_setting_current_skin";
    static constexpr const char* KEY_USER_CURRENT_SKIN_TRY = "user_setting_current_skin_try";
    static constexpr const char* KEY_USER_CURRENT_SKIN_BEFORE_TRY = "user_setting_current_skin_before_try";
    // Holds text, with a_1 as its default, unlike the three numeric skin entries above.
    static constexpr const char* KEY_USER_CURRENT_NAME_SKIN = "user_setting_current_name_skin";
    // Backs ACCUMLATE_COIN; the property, the constant and the text all differ, so a search for
    // one misses the others.
    static constexpr const char* KEY_GOLD_REWARD = "user_accumlate_gold";
    static constexpr const char* KEY_TEST_MODE = "user_test_mode";
    static constexpr const char* KEY_USER_UNLOCKED_SKIN = "user_setting_unlocked_skin";
    static constexpr const char* KEY_USER_UNVIEWED_BALL = "key_user_unviewed_ball";
    static constexpr const char* KEY_WINSTREAK_WITHOUT_LOSEHEART = "user_winstreak_without_loseheart";
    static constexpr const char* KEY_DATA_ACHIEVEMENT = "user_data_achievement";
    static constexpr const char* KEY_DATA_LEVEL_PASSED = "user_data_level_passed";
    static constexpr const char* KEY_LAST_DAY_PLAYED = "user_data_last_played_day";
    static constexpr const char* KEY_DATA_NUMBER_VIDEO_COIN = "user_data_number_video_coin";
    static constexpr const char* KEY_DATA_NUMBER_VIDEO_HEART = "user_data_number_video_heart";
    static constexpr const char* KEY_DATA_NUMBER_VIDEO_SKIP = "user_data_number_video_skip";
    static constexpr const char* KEY_DATA_NUMBER_VIDEO_SPINWHEEL = "user_data_number_video_spinwheel";
    static constexpr const char* KEY_DAILYREWARD_LIST_REWARD = "dailyreward_list_reward";
    static constexpr const char* KEY_DAILYREWARD_LAST_DAY_REWARDED = "dailyreward_last_day_reward";
    static constexpr const char* KEY_DAILYREWARD_ID_DAY_REWARDED = "dailyreward_id_day_reward";
    static constexpr const char* KEY_SPINWHEEL_LAST_DATE_FREE = "spinwhell_last_date_free";
    static constexpr const char* KEY_COUNT_WIN_GAME_INAROW = "count_win_game_inarow";
    static constexpr const char* KEY_RATEUS_LASTTIME_SHOWPOPUP = "rateus_lasttime_showpopup";
    static constexpr const char* KEY_RATEUS_RATED = "rateus_rated";
    static constexpr const char* KEY_FIXED_LEVEL = "FixedLevel";
};

}  // namespace game
