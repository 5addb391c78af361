/*
 * Keeps a daily allowance of rewarded videos for coins, hearts, skips and wheel spins, saved in
 * the player prefs. Get, Set and Spend all call Refresh first, which reloads the counters or, on
 * another calendar day, refills them. The public methods just pick a kind and pass it on to these
 * three.
 */
#include "game/economy/RewardedVideo.h"

#include <algorithm>
#include <utility>

#include "engine/di/DiContainer.h"
#include "engine/platform/WallClock.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/SettingsFile.h"

namespace game {

namespace {

// Falls back to the built-in defaults when the container has no Setting, and returns a copy either
// way.
RewardedVideo::Setting SettingOf(engine::DiContainer& container) {
    const RewardedVideo::Setting* setting = container.TryResolve<RewardedVideo::Setting>();
    return setting != nullptr ? *setting : RewardedVideo::Setting{};
}

}  // namespace

void RewardedVideo::Setting::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                                  Setting& out) {
    const std::pair<const char*, int Setting::*> fields[] = {
        {"maxVideoCoin", &Setting::maxVideoCoin},   {"valueVideoCoin", &Setting::valueVideoCoin},
        {"maxVideoHeart", &Setting::maxVideoHeart}, {"valueVideoHeart", &Setting::valueVideoHeart},
        {"maxVideoSkip", &Setting::maxVideoSkip},   {"maxVideoSpinWheel", &Setting::maxVideoSpinWheel},
    };
    for (const auto& [field, member] : fields) {
        int value = out.*member;
        file.Read(object, path, field, value);
        if (value < 0) {
            file.AddError(path + "." + field, "cannot be below 0");
            continue;
        }
        out.*member = value;
    }
}

RewardedVideo::RewardedVideo(engine::DiContainer& container) : RewardedVideo(SettingOf(container)) {}

// The order of the counters must match the values of Kind, which index them. Limits are raised to
// at least 0 because std::clamp needs a low bound no greater than the high one. The values start
// at 0 until Refresh fills them.
RewardedVideo::RewardedVideo(const Setting& setting_)
    : setting(setting_),
      counters_{{KEY_VIDEO_COIN, std::max(0, setting_.maxVideoCoin), 0},
                {KEY_VIDEO_HEART, std::max(0, setting_.maxVideoHeart), 0},
                {KEY_VIDEO_SKIP, std::max(0, setting_.maxVideoSkip), 0},
                {KEY_VIDEO_SPINWHEEL, std::max(0, setting_.maxVideoSpinWheel), 0}} {
    Refresh();
}

// Compares the saved local day with today's. The same day loads the saved counters; another day,
// or no saved day, fills them to their limits and saves that at once.
void RewardedVideo::Refresh() {
    const engine::CivilTime today = engine::WallClock::Current().LocalNow();
    if (PlayerPrefsHelper::HasKey(KEY_LAST_PLAYED_DAY)) {
        const int day = PlayerPrefsHelper::GetInt(KEY_LAST_PLAYED_DAY, 0);
        // Without a saved year the current one is assumed, so the day alone decides.
        const int year = PlayerPrefsHelper::GetInt(KEY_LAST_PLAYED_YEAR, today.year);
        // Tests for equality, not for a later date, so a clock moved back to another day also
        // refills the counters.
        if (day == today.dayOfYear && year == today.year) {
            idLastPlayedDayInYear = day;
            lastPlayedYear = year;
            // A missing counter counts as full, and a saved one is held to the present limit: 8
            // saved under a limit of 5 becomes 5.
            for (Counter& counter : counters_)
                counter.value = std::clamp(PlayerPrefsHelper::GetInt(counter.key, counter.max), 0, counter.max);
            return;
        }
    }
    idLastPlayedDayInYear = today.dayOfYear;
    lastPlayedYear = today.year;
    // Saving the new day is what makes the next call today load the counters instead of refilling
    // them.
    PlayerPrefsHelper::SetInt(KEY_LAST_PLAYED_DAY, idLastPlayedDayInYear);
    PlayerPrefsHelper::SetInt(KEY_LAST_PLAYED_YEAR, lastPlayedYear);
    for (Counter& counter : counters_) {
        counter.value = counter.max;
        PlayerPrefsHelper::SetInt(counter.key, counter.value);
    }
}

int RewardedVideo::Get(Kind kind) {
    Refresh();
    return counters_[kind].value;
}

void RewardedVideo::Set(Kind kind, int value) {
    // Has to run before the write: otherwise the first Refresh of a new day would refill the
    // counter over the value set here.
    Refresh();
    Counter& counter = counters_[kind];
    // Out-of-range values are pulled in without an error: with a limit of 3, 7 becomes 3 and -1
    // becomes 0.
    counter.value = std::clamp(value, 0, counter.max);
    PlayerPrefsHelper::SetInt(counter.key, counter.value);
}

// Uses up one video and saves the count. At 0 it returns false and changes nothing, so a caller
// should grant the reward only on true.
bool RewardedVideo::Spend(Kind kind) {
    Refresh();
    Counter& counter = counters_[kind];
    if (counter.value <= 0) return false;
    --counter.value;
    PlayerPrefsHelper::SetInt(counter.key, counter.value);
    return true;
}

// Reading can write too: the first call on a new day refills and saves all the counters.
int RewardedVideo::CurrentVideoCoin() { return Get(COIN); }
int RewardedVideo::CurrentVideoHeart() { return Get(HEART); }
int RewardedVideo::CurrentVideoSkip() { return Get(SKIP); }
int RewardedVideo::CurrentVideoSpinWheel() { return Get(SPINWHEEL); }
void RewardedVideo::SetCurrentVideoCoin(int value) { Set(COIN, value); }
void RewardedVideo::SetCurrentVideoHeart(int value) { Set(HEART, value); }
void RewardedVideo::SetCurrentVideoSkip(int value) { Set(SKIP, value); }
void RewardedVideo::SetCurrentVideoSpinWheel(int value) { Set(SPINWHEEL, value); }
bool RewardedVideo::ViewCompleteAdsCoin() { return Spend(COIN); }
bool RewardedVideo::ViewCompleteAdsHeart() { return Spend(HEART); }
bool RewardedVideo::ViewCompleteAdsSkip() { return Spend(SKIP); }
bool RewardedVideo::ViewCompleteAdsSpinwheel() { return Spend(SPINWHEEL); }

}  // namespace game
