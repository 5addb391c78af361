#include "game/progression/UsersLevelRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/progression/LevelConfig.h"
#include "game/core/PlayerPrefsHelper.h"

namespace game {

UsersLevelRecorder::UsersLevelRecorder(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()), levelConfig_(container.TryResolve<LevelConfig>()) {}

void UsersLevelRecorder::Initialize() {
    listLevels.clear();
    dictLevels.clear();
    LoadData();
    signalBus_.Subscribe<FinishEvent>(this, &UsersLevelRecorder::OnFinishLevel);
}

void UsersLevelRecorder::LateDispose() {
    signalBus_.Unsubscribe<FinishEvent>(this, &UsersLevelRecorder::OnFinishLevel);
}

void UsersLevelRecorder::LoadData() {
    if (!PlayerPrefsHelper::HasKey(KEY_DATA_LEVEL_PASSED)) return;
    nlohmann::json document =
        nlohmann::json::parse(PlayerPrefsHelper::GetString(KEY_DATA_LEVEL_PASSED, ""), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Warning("level records are not readable; starting with none");
        return;
    }
    auto items = document.find("Items");
    if (items == document.end() || !items->is_array()) return;
    for (const nlohmann::json& entry : *items) {
        if (!entry.is_object()) continue;
        auto record = std::make_shared<UserLevelItem>();
        record->id = entry.value("id", 0);
        record->star = entry.value("star", 0);
        record->countPassed = entry.value("countPassed", 0);
        listLevels.push_back(record);
        dictLevels.emplace(record->id, record);
    }
}

void UsersLevelRecorder::SaveData() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& record : listLevels) {
        nlohmann::ordered_json entry;
        entry["id"] = record->id;
        entry["star"] = record->star;
        entry["countPassed"] = record->countPassed;
        items.push_back(std::move(entry));
    }
    nlohmann::ordered_json document;
    document["Items"] = std::move(items);
    PlayerPrefsHelper::SetString(KEY_DATA_LEVEL_PASSED, document.dump());
}

int UsersLevelRecorder::GetStar(int level) const {
    auto found = dictLevels.find(level);
    return found == dictLevels.end() ? 0 : found->second->star;
}

UserLevelItem UsersLevelRecorder::GetLevelSaved(int id) const {
    for (const auto& record : listLevels)
        if (record->id == id) return *record;
    return UserLevelItem{id, 0, 0};
}

void UsersLevelRecorder::PassLevel(int level, int star) {
    bool found = false;
    for (const auto& record : listLevels) {
        if (record->id != level) continue;
        record->star = std::max(record->star, star);
        record->countPassed += 1;
        found = true;
        break;
    }
    if (!found) listLevels.push_back(std::make_shared<UserLevelItem>(UserLevelItem{level, star, 1}));
    SaveData();
}

void UsersLevelRecorder::OnFinishLevel(const FinishEvent& event) {
    finishEvent = event;
    if (!event.IsVictory) return;
    const UserLevelItem saved = GetLevelSaved(event.IdLevel);
    signalBus_.Fire(SignalProgressAchievement(
        saved.countPassed <= 0 ? AchievementType::PassLevel : AchievementType::PassLevelAgain, 1, false));
    if (event.Star == 3 && saved.star < 3)
        signalBus_.Fire(SignalProgressAchievement(AchievementType::ThreeStar, 1, false));
    if (saved.star < event.Star)
        signalBus_.Fire(
            SignalProgressAchievement(AchievementType::CollectStar, event.Star - saved.star, false));
    if (levelConfig_ && levelConfig_->IsHardLevel(event.IdLevel))
        signalBus_.Fire(SignalProgressAchievement(AchievementType::DefeatHardLevel, 1, false));
    PassLevel(event.IdLevel, event.Star);
}

bool UsersLevelRecorder::isFinishBossLevel() const {
    return finishEvent && levelConfig_ && levelConfig_->IsBossLevel(finishEvent->IdLevel);
}

}  // namespace game
