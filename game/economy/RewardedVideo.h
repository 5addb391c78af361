#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class DiContainer;
}

namespace game {

class SettingsFile;

// The daily budget of rewarded videos, one counter per kind, kept in the profile. The budget belongs
// to a local calendar day: every use compares today's year and day of the year with the stored ones
// and refills all counters on another day, so a run past midnight and a return a year later both start
// afresh. Stored counters are clamped to 0..max on reading, and a spend at 0 is refused.
class RewardedVideo {
public:
    struct Setting {
        int maxVideoCoin = 3;
        int valueVideoCoin = 1000;
        int maxVideoHeart = 3;
        int valueVideoHeart = 3;
        int maxVideoSkip = 999;
        int maxVideoSpinWheel = 3;

        // Reads the six fields found at `path`; a value below 0 is an error of the file and keeps the
        // default.
        static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                         Setting& out);
    };

    static constexpr const char* KEY_LAST_PLAYED_DAY = "user_data_last_played_day";
    // Added so that the same day of another year is another day; missing, it reads as this year.
    static constexpr const char* KEY_LAST_PLAYED_YEAR = "user_data_last_played_year";
    static constexpr const char* KEY_VIDEO_COIN = "user_data_number_video_coin";
    static constexpr const char* KEY_VIDEO_HEART = "user_data_number_video_heart";
    static constexpr const char* KEY_VIDEO_SKIP = "user_data_number_video_skip";
    static constexpr const char* KEY_VIDEO_SPINWHEEL = "user_data_number_video_spinwheel";

    explicit RewardedVideo(engine::DiContainer& container);
    explicit RewardedVideo(const Setting& setting);

    int CurrentVideoCoin();
    int CurrentVideoHeart();
    int CurrentVideoSkip();
    int CurrentVideoSpinWheel();
    void SetCurrentVideoCoin(int value);
    void SetCurrentVideoHeart(int value);
    void SetCurrentVideoSkip(int value);
    void SetCurrentVideoSpinWheel(int value);

    // Each spends one video of its kind and stores the counter; false (and nothing spent) at 0.
    bool ViewCompleteAdsCoin();
    bool ViewCompleteAdsHeart();
    bool ViewCompleteAdsSkip();
    bool ViewCompleteAdsSpinwheel();

    int ValueVideoCoin() const { return setting.valueVideoCoin; }
    int ValueVideoHeart() const { return setting.valueVideoHeart; }

    Setting setting;
    int idLastPlayedDayInYear = 0;
    int lastPlayedYear = 0;

private:
    struct Counter {
        const char* key;
        int max;
        int value;
    };
    enum Kind { COIN, HEART, SKIP, SPINWHEEL, KIND_COUNT };

    // Loads today's counters, or starts a new day's budget.
    void Refresh();
    int Get(Kind kind);
    void Set(Kind kind, int value);
    bool Spend(Kind kind);

    Counter counters_[KIND_COUNT];
};

}  // namespace game
