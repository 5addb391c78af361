/*
 * Counts reported deeds towards missions and keeps a streak of levels won without losing a heart.
 * Construction loads the saved missions, and Initialize then joins the signal bus. A finished
 * level updates the streak and reports its length on that same bus, so it comes back through
 * OnProgressAchievement like any other deed. That handler raises progress, announces completions
 * and saves the mission list. The streak is stored under its own key, apart from the missions.
 */
#include "game/live/AchievementController.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/PlayerPrefsHelper.h"

namespace game {

namespace {

// The sum is taken in long long, so it cannot overflow before the clamp: INT_MAX plus 1 stays
// INT_MAX instead of wrapping to a negative progress.
int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

AchievementController::AchievementController(engine::DiContainer& container)
    : setting(container.Resolve<AchievementSetting>()),
      ballBasicData(container.Resolve<AchievementBallData>()),
      signalBus_(container.Resolve<engine::SignalBus>()),
      record_(PlayerPrefKeys::KEY_DATA_ACHIEVEMENT) {
    // Runs in the body because it reads ballBasicData and record_, which the initializer list must
    // have set first.
    LoadData();
}

void AchievementController::Initialize() {
    signalBus_.Subscribe<SignalProgressAchievement>(this, &AchievementController::OnProgressAchievement);
    signalBus_.Subscribe<FinishEvent>(this, &AchievementController::OnFinishLevel);
}

// Mirrors Initialize pair by pair; a subscription added there needs its removal here, since the
// bus was given a pointer to this object.
void AchievementController::Dispose() {
    signalBus_.Unsubscribe<SignalProgressAchievement>(this, &AchievementController::OnProgressAchievement);
    signalBus_.Unsubscribe<FinishEvent>(this, &AchievementController::OnFinishLevel);
}

void AchievementController::LoadData() {
    winstreakWithoutHeart = PlayerPrefsHelper::GetListInt(PlayerPrefKeys::KEY_WINSTREAK_WITHOUT_LOSEHEART);
    if (!PlayerPrefsHelper::HasKey(PlayerPrefKeys::KEY_DATA_ACHIEVEMENT)) {
        // With nothing stored yet, the configured list serves as the starting progress, and it is
        // not written until a report arrives.
        ballAchieve = ballBasicData;
        return;
    }
    std::optional<nlohmann::json> document = record_.Load();
    // A key that exists but yields no document gives an empty list, which the loop below refills
    // with the configured missions.
    ballAchieve =
        document ? AchievementBallData::FromJson(*document, ballBasicData, record_) : AchievementBallData{};
    // Missions added by an update join with no progress.
    for (const AchievementBallItem& configured : ballBasicData.ballAchieves)
        if (!ballAchieve.Find(configured.id)) ballAchieve.ballAchieves.push_back(configured);
    SaveData();
}

void AchievementController::SaveData() {
    record_.Save(ballAchieve.ToJson());
}

void AchievementController::SaveStreak() {
    PlayerPrefsHelper::SetListInt(PlayerPrefKeys::KEY_WINSTREAK_WITHOUT_LOSEHEART, winstreakWithoutHeart);
}

void AchievementController::OnProgressAchievement(const SignalProgressAchievement& signal) {
    const AchievementItem* kind = setting.FindByType(signal.type);
    if (!kind) {
        if (unconfigured_.insert(signal.type).second)
            engine::Log::Warning(std::string("no mission kind counts ") + AchievementTypeName(signal.type) +
                                 "; its reports are ignored");
        return;
    }
    // Copied: a completion below can report further deeds while this loop runs.
    const AchievementItem counted = *kind;
    // Holds the text of the first completion, so a report that completes three missions fires
    // three completion signals but one message.
    std::optional<std::string> message;
    // By index: nested reports change progress in place but never the list itself.
    for (std::size_t i = 0; i < ballAchieve.ballAchieves.size(); ++i) {
        AchievementBallItem& mission = ballAchieve.ballAchieves[i];
        if (mission.type != counted.id) continue;
        // A forced value replaces the progress and may lower it; otherwise 3 with a report of 2
        // becomes 5. Completed missions go on counting too.
        mission.progress = signal.isForceValue ? signal.value : SaturatingAdd(mission.progress, signal.value);
        // Nothing here clears isComplete, so a streak reset to 0 does not reopen a finished
        // mission.
        if (mission.isComplete || mission.progress < mission.value) continue;
        // Marked before the signal, so a nested report of the same deed cannot complete it again.
        mission.isComplete = true;
        const int id = mission.id;
        const std::string text = FormatAchievementText(counted.des, mission.value);
        if (!message) message = COMPLETE_PREFIX + text;
        signalBus_.Fire(SignalCompletedAchievement(id, static_cast<int>(counted.type), text));
    }
    // One save covers the whole loop and comes before the message goes out.
    SaveData();
    if (message) signalBus_.Fire(DataMessage(*message));
}

// The streak is a list of distinct level ids, and its size is sent as a forced value. Winning
// levels 4, 5 and 4 again reports 1, then 2, then nothing; a defeat or a lost heart empties the
// list and reports 0.
void AchievementController::OnFinishLevel(const FinishEvent& event) {
    if (!event.IsVictory || event.isLoseHeart) {
        winstreakWithoutHeart.clear();
        SaveStreak();
        signalBus_.Fire(SignalProgressAchievement(AchievementType::PassLevelWithoutLoseHeart, 0, true));
        return;
    }
    if (std::find(winstreakWithoutHeart.begin(), winstreakWithoutHeart.end(), event.IdLevel) !=
        winstreakWithoutHeart.end())
        return;
    winstreakWithoutHeart.push_back(event.IdLevel);
    SaveStreak();
    signalBus_.Fire(SignalProgressAchievement(AchievementType::PassLevelWithoutLoseHeart,
                                              static_cast<int>(winstreakWithoutHeart.size()), true));
}

std::tuple<std::string, std::string, bool> AchievementController::ShowAchieve(int idMission) const {
    const AchievementBallItem* mission = ballAchieve.Find(idMission);
    if (!mission) return {"", COMING_SOON, false};
    // A mission's type field holds the id of its kind, not an AchievementType, hence the lookup by
    // id.
    const AchievementItem* kind = setting.FindById(mission->type);
    std::string description = kind ? FormatAchievementText(kind->des, mission->value) : "";
    return {description, std::to_string(mission->progress) + "/" + std::to_string(mission->value),
            mission->isComplete};
}

int AchievementController::CountProgress(AchievementType type) const {
    const AchievementItem* kind = setting.FindByType(type);
    if (!kind) return -1;
    for (const AchievementBallItem& mission : ballAchieve.ballAchieves)
        if (mission.type == kind->id) return mission.progress;
    return -1;
}

}  // namespace game
