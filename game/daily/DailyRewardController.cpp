/*
 * Decides which day of the reward cycle is current, whether it can be claimed, what it grants and
 * when to look again. CheckData runs the steps in order: CheckProgress derives the day and
 * isGotReward from the stored claim, ValidateReward rebuilds and saves the reward list for that
 * day, and nextCheck_ is set for Tick before OnUpdateUI is raised. GetReward repeats the first two
 * steps and grants only when their outcome equals what was shown. The claim is kept as a moment
 * and a day number in the preferences, the list as a StoredRecord.
 */
#include "game/daily/DailyRewardController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/WallClock.h"
#include "game/core/MenuSignals.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProjectSignals.h"
#include "game/core/StoredRecord.h"
#include "game/daily/IsoTime.h"
#include "game/daily/ValidateDailyRewardItem.h"
#include "game/services/IAnalytic.h"

namespace game {

namespace {

std::int64_t FloorDays(std::int64_t seconds) {
    // Integer division rounds towards zero, so a negative remainder takes off one more day: -1
    // second gives 0 - 1 = day -1, while -86400 divides evenly and is also day -1.
    return seconds / DailyRewardController::ONE_DAY - (seconds % DailyRewardController::ONE_DAY < 0 ? 1 : 0);
}

engine::WallClock& Clock() {
    return engine::WallClock::Current();
}

nlohmann::json RewardsJson(const std::vector<RewardItem>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const RewardItem& item : items)
        list.push_back(nlohmann::json{{"type", static_cast<int>(item.type)}, {"value", item.value}});
    return list;
}

// On false, out may hold the items read so far; ValidateReward then drops the whole list.
bool ReadRewards(const nlohmann::json& entry, const char* field, std::vector<RewardItem>& out) {
    auto found = entry.find(field);
    if (found == entry.end() || !found->is_array()) return false;
    for (const nlohmann::json& item : *found) {
        if (!item.is_object()) return false;
        int type = -1;
        // ReadInt returns true for a missing field, so the starting -1 is what makes the range
        // test refuse it. BonusSpin is the highest type accepted: a type placed after it in the
        // enum would make a stored list unreadable.
        if (!StoredRecord::ReadInt(item, "type", type) || type < 0 ||
            type > static_cast<int>(RewardType::BonusSpin))
            return false;
        auto value = item.find("value");
        if (value == item.end() || !value->is_number()) return false;
        out.push_back(RewardItem{static_cast<RewardType>(type), value->get<float>()});
    }
    return true;
}

bool SameRewards(const std::vector<RewardItem>& a, const std::vector<RewardItem>& b) {
    // Given both ends, std::equal compares lengths too, so a list that merely begins like the
    // other is not the same. Order counts as well.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RewardItem& x, const RewardItem& y) {
        return x.type == y.type && x.value == y.value;
    });
}

}  // namespace

DailyRewardController::DailyRewardController(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()), analytic_(container.TryResolve<IAnalytic>()) {
    if (const Config* config = container.TryResolve<Config>()) dailyRewardConfig = *config;
    if (const DailyRewardSetting* setting = container.TryResolve<DailyRewardSetting>())
        dataRewards_ = *setting;
    // Comes last because it needs the configuration and the cycle copied above. No handler can be
    // subscribed yet, so a screen has to read the state for itself when it opens.
    CheckData(false);
}

void DailyRewardController::Tick() {
    // Compares the wall clock, not counted frame time, so a clock moved forward past the moment is
    // noticed on the next tick.
    if (nextCheck_ && Clock().NowUtcSeconds() >= *nextCheck_) CheckData(true);
}

std::int64_t DailyRewardController::LocalDate(std::int64_t utcSeconds) const {
    // The offset is asked for the instant itself, so a moment before a summer time change keeps
    // its own date.
    return FloorDays(utcSeconds + Clock().UtcOffsetSeconds(utcSeconds));
}

std::int64_t DailyRewardController::StoredLocalDate(const LastClaim& claim) const {
    // Uses the offset saved with the claim, so the date stays the same when the device's zone
    // changes.
    return FloorDays(claim.utcSeconds + claim.offsetSeconds);
}

std::optional<DailyRewardController::LastClaim> DailyRewardController::ReadLastClaim() const {
    if (!PlayerPrefsHelper::HasKey(KEY_LAST_DAY_REWARD)) return std::nullopt;
    const std::string text = PlayerPrefsHelper::GetString(KEY_LAST_DAY_REWARD, "");
    const std::optional<IsoTime> parsed = IsoTime::Parse(text);
    if (!parsed) {
        // Nothing to hold the player back on: the cycle starts again at day 1.
        engine::Log::Warning(std::string(KEY_LAST_DAY_REWARD) + ": '" + text +
                             "' is not a moment; read as no claim");
        return std::nullopt;
    }
    return LastClaim{parsed->utcSeconds, parsed->offsetSeconds};
}

void DailyRewardController::NextDayOfCycle(int storedDay) {
    currentDayReward = storedDay + 1;
    // In a cycle of seven, stored day 6 gives 7, and 7 gives 8, which wraps to 1.
    if (currentDayReward > dailyRewardConfig.numberDayInReward || currentDayReward < 1) currentDayReward = 1;
    isGotReward = false;
}

void DailyRewardController::CheckProgress() {
    const std::optional<LastClaim> claim = ReadLastClaim();
    if (!claim) {
        currentDayReward = 1;
        isGotReward = false;
    } else {
        const std::int64_t now = Clock().NowUtcSeconds();
        const int storedDay = PlayerPrefsHelper::GetInt(KEY_ID_DAY_REWARD, 0, 0, 1 << 20);
        // The claim's date in its own zone and in today's: neither may see a second claim.
        const std::int64_t claimDate = std::max(LocalDate(claim->utcSeconds), StoredLocalDate(*claim));
        if (now < claim->utcSeconds) {
            // The clock stands before the claim, so it was set back. Day 1 shows as taken, and
            // NextClaimInstant waits for the end of the claim's date.
            currentDayReward = 1;
            isGotReward = true;
        } else if (LocalDate(now) <= claimDate) {
            currentDayReward = storedDay;
            isGotReward = true;
        } else if (now - claim->utcSeconds > ONE_DAY && dailyRewardConfig.isInARow) {
            // With isInARow a streak lives 24 hours from the claim: after Monday 09:00:00, Tuesday
            // 09:00:00 still moves to the next day and 09:00:01 starts again at 1. Without it, a
            // gap of any length continues the cycle.
            currentDayReward = 1;
            isGotReward = false;
        } else {
            NextDayOfCycle(storedDay);
        }
    }
    // numberDayInReward and the list of days are configured apart, so the counter can reach a day
    // the list lacks.
    if (!isGotReward && dataRewards_.Day(currentDayReward) == nullptr) {
        engine::Log::Error("daily reward: no day " + std::to_string(currentDayReward) +
                           " in the configured cycle; the cycle starts again at day 1");
        currentDayReward = 1;
    }
}

void DailyRewardController::ValidateReward() {
    StoredRecord record(KEY_LIST_REWARD);
    std::optional<std::vector<DailyRewardItem>> stored;
    if (std::optional<nlohmann::json> json = record.Load()) {
        std::vector<DailyRewardItem> days;
        bool readable = json->is_object() && json->contains("data") && (*json)["data"].is_array();
        if (readable) {
            for (const nlohmann::json& entry : (*json)["data"]) {
                DailyRewardItem day;
                readable = readable && entry.is_object() &&
                           StoredRecord::ReadInt(entry, "idDay", day.idDay) &&
                           ReadRewards(entry, "reward", day.reward) &&
                           ReadRewards(entry, "replaceReward", day.replaceReward);
                // One bad entry drops the stored list whole, and each day is then built from the
                // configuration.
                if (!readable) break;
                days.push_back(std::move(day));
            }
        }
        if (readable)
            stored = std::move(days);
        else
            record.MarkDamaged("the list of daily rewards");
    }
    std::vector<DailyRewardItem> result;
    for (std::size_t i = 0; i < dataRewards_.dataRewards.size(); ++i) {
        const DailyRewardItem& configured = dataRewards_.dataRewards[i];
        // Stored days are kept up to the current one, so replacements already chosen stay put: on
        // day 3, days 1 to 3 come from the store and later ones are validated afresh. Position and
        // idDay must both match, so a day moved in the configuration is not given another day's
        // rewards.
        bool keep = stored && i < stored->size() && (*stored)[i].idDay == configured.idDay &&
                    currentDayReward >= configured.idDay;
        // Today's rewards, not yet taken, must still be usable: a skin bought since is a dead reward.
        if (keep && configured.idDay == currentDayReward && !isGotReward)
            for (const RewardItem& item : (*stored)[i].reward)
                keep = keep && ValidateDailyRewardItem::IsValidate(item);
        result.push_back(keep ? (*stored)[i] : ValidateDailyRewardItem::Validate(configured));
    }
    currentDailyRewards = std::move(result);
    nlohmann::json data = nlohmann::json::array();
    for (const DailyRewardItem& day : currentDailyRewards)
        data.push_back(nlohmann::json{{"idDay", day.idDay},
                                      {"reward", RewardsJson(day.reward)},
                                      {"replaceReward", RewardsJson(day.replaceReward)}});
    // Saving through the object that loaded the list lets it set damaged text aside first.
    record.Save(nlohmann::json{{"data", data}}.dump());
}

void DailyRewardController::CheckData(bool isForceUpdateUI) {
    static_cast<void>(isForceUpdateUI);
    // This has to precede ValidateReward, which reads the day and isGotReward to choose what to
    // keep.
    CheckProgress();
    ValidateReward();
    const std::int64_t now = Clock().NowUtcSeconds();
    nextCheck_ = NextClaimInstant();
    if (!nextCheck_) {
        // Nothing changes for an open claim at midnight but the streak; look again then all the same.
        const engine::CivilTime next = engine::WallClock::CivilFromSeconds((LocalDate(now) + 1) * ONE_DAY);
        nextCheck_ = Clock().FromLocal(next);
        // A streak ends one second past its 24 hours, often before midnight, so the earlier moment
        // wins: a claim at 09:00:00 brings a check at 09:00:01 the next day. The now + 1 floor
        // keeps the streak's moment ahead of the clock.
        if (const std::optional<LastClaim> claim = ReadLastClaim(); claim && dailyRewardConfig.isInARow)
            nextCheck_ = std::min(*nextCheck_, std::max(now + 1, claim->utcSeconds + ONE_DAY + 1));
    }
    // Raised last, so handlers read the finished day, list and next check.
    OnUpdateUI.Raise();
}

std::optional<std::int64_t> DailyRewardController::NextClaimInstant() const {
    if (!isGotReward) return std::nullopt;
    const std::optional<LastClaim> claim = ReadLastClaim();
    const std::int64_t now = Clock().NowUtcSeconds();
    std::int64_t blockDate = LocalDate(now);
    // The latest date blocks. With the clock set back two days, the wait runs to the end of the
    // claim's date, not of today's, and a claim made in another zone also counts by its date
    // there.
    if (claim) blockDate = std::max({blockDate, LocalDate(claim->utcSeconds), StoredLocalDate(*claim)});
    const engine::CivilTime midnight = engine::WallClock::CivilFromSeconds((blockDate + 1) * ONE_DAY);
    return std::max(now + 1, Clock().FromLocal(midnight));
}

std::int64_t DailyRewardController::GetTimeRemain() const {
    const std::optional<std::int64_t> next = NextClaimInstant();
    return next ? *next - Clock().NowUtcSeconds() : 0;
}

// The result points into currentDailyRewards, which ValidateReward replaces, so it must not be
// held across CheckData or GetReward.
const DailyRewardItem* DailyRewardController::CurrentDay() const {
    for (const DailyRewardItem& day : currentDailyRewards)
        if (day.idDay == currentDayReward) return &day;
    return nullptr;
}

bool DailyRewardController::GetReward(const std::function<void()>& OnComplete) {
    const int shownDay = currentDayReward;
    const bool shownOpen = !isGotReward;
    const DailyRewardItem* shownItem = CurrentDay();
    // Copied by value, since the ValidateReward call below replaces the list that shownItem points
    // into.
    const std::vector<RewardItem> shown = shownItem ? shownItem->reward : std::vector<RewardItem>{};
    // What the screens showed may be stale: the day, the streak, the clock or the skins may have moved.
    CheckProgress();
    ValidateReward();
    const DailyRewardItem* day = CurrentDay();
    if (!isGotReward && day == nullptr)
        engine::Log::Error("daily reward: day " + std::to_string(currentDayReward) +
                           " has no rewards in the cycle; nothing granted");
    // A reward that opened only during this call is refused too, because the screens still showed
    // it as taken; CheckData refreshes them and the player can claim again.
    if (!shownOpen || isGotReward || day == nullptr || currentDayReward != shownDay ||
        !SameRewards(day->reward, shown)) {
        CheckData(true);
        return false;
    }
    // A handler of the signals below may cause the list to be rebuilt, which would leave day
    // dangling, so the rewards are copied first.
    const std::vector<RewardItem> rewards = day->reward;
    const engine::WallClock& clock = Clock();
    const std::int64_t now = clock.NowUtcSeconds();
    // The claim is kept before anything is granted, so a handler that asks again finds it taken.
    isGotReward = true;
    PlayerPrefsHelper::SetString(KEY_LAST_DAY_REWARD, IsoTime::Format(now, clock.UtcOffsetSeconds(now)));
    PlayerPrefsHelper::SetInt(KEY_ID_DAY_REWARD, currentDayReward);
    if (analytic_) analytic_->LogEvent("DG_Day " + std::to_string(currentDayReward) + "_Received");
    signalBus_.Fire(SignalReward(rewards, true, CoinRewardSource::DailyReward));
    // Tests for day 7 itself, not for numberDayInReward, so a cycle of another length does not
    // move this signal.
    if (currentDayReward == 7) signalBus_.Fire(SignalShowRate{});
    signalBus_.Fire(SignalProgressAchievement(AchievementType::Login, 1, false));
    // The state is already known, so only the next opening is worked out, and the list just
    // granted stays as it is for the handlers.
    nextCheck_ = NextClaimInstant();
    OnUpdateUI.Raise();
    if (OnComplete) OnComplete();
    return true;
}

}  // namespace game
