/*
 * Keeps the best star count and the number of wins for each level, and stores them as a JSON
 * document. Initialize loads the records and then listens for FinishEvent; a victory is compared
 * with the saved record to fire achievement signals, and only then written through PassLevel. The
 * last event stays in finishEvent, win or loss, until it is cleared or replaced.
 */
#include "game/progression/UsersLevelRecorder.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/di/DiContainer.h"
#include "game/progression/LevelConfig.h"

namespace game {

// The signal bus is required, but the level catalogue may be absent, so uses of levelConfig_ test
// it first.
UsersLevelRecorder::UsersLevelRecorder(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()),
      levelConfig_(container.TryResolve<LevelConfig>()),
      record_(KEY_DATA_LEVEL_PASSED) {}

// Clearing first keeps a repeated call from doubling the records; loading comes before subscribing
// so that a finished level is never recorded against an empty list.
void UsersLevelRecorder::Initialize() {
    listLevels.clear();
    dictLevels.clear();
    LoadData();
    signalBus_.Subscribe<FinishEvent>(this, &UsersLevelRecorder::OnFinishLevel);
}

void UsersLevelRecorder::LateDispose() {
    signalBus_.Unsubscribe<FinishEvent>(this, &UsersLevelRecorder::OnFinishLevel);
}

// Damage is marked but readable entries are still kept; with no stored document the lists stay
// empty.
void UsersLevelRecorder::LoadData() {
    std::optional<nlohmann::json> document = record_.Load();
    if (!document) return;
    if (!document->is_object()) {
        record_.MarkDamaged("not an object");
        return;
    }
    auto items = document->find("Items");
    if (items == document->end()) return;
    if (!items->is_array()) {
        record_.MarkDamaged("'Items' is not an array");
        return;
    }
    for (const nlohmann::json& entry : *items) {
        std::optional<int> id =
            entry.is_object() && entry.contains("id") ? StoredRecord::AsInt(entry["id"]) : std::nullopt;
        if (!id) {
            record_.MarkDamaged("a level record without a readable level number");
            continue;
        }
        auto record = std::make_shared<UserLevelItem>(UserLevelItem{*id, 0, 0});
        bool readable = StoredRecord::ReadInt(entry, "star", record->star);
        // ReadInt stands first so that && cannot skip it: countPassed is read even when star was
        // unreadable.
        readable = StoredRecord::ReadInt(entry, "countPassed", record->countPassed) && readable;
        if (!readable) record_.MarkDamaged("level " + std::to_string(*id) + " has an unreadable value");
        // Stored values are forced into range: 7 stars become 3, and negative counts become 0.
        record->star = std::clamp(record->star, 0, 3);
        record->countPassed = std::max(record->countPassed, 0);
        listLevels.push_back(record);
        // The map shares the record object with the list, so PassLevel's change to a loaded record
        // is seen by GetStar. For a duplicate id emplace keeps the first record, the same one
        // GetLevelSaved finds.
        dictLevels.emplace(record->id, record);
    }
}

void UsersLevelRecorder::SaveData() {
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
    record_.Save(document.dump());
}

int UsersLevelRecorder::GetStar(int level) const {
    auto found = dictLevels.find(level);
    return found == dictLevels.end() ? 0 : found->second->star;
}

// Returns a copy, so the caller's values do not move when PassLevel updates the record.
UserLevelItem UsersLevelRecorder::GetLevelSaved(int id) const {
    for (const auto& record : listLevels)
        if (record->id == id) return *record;
    return UserLevelItem{id, 0, 0};
}

void UsersLevelRecorder::PassLevel(int level, int star) {
    bool found = false;
    for (const auto& record : listLevels) {
        if (record->id != level) continue;
        // A worse replay never lowers the result: 2 saved and 1 earned stays 2.
        record->star = std::max(record->star, star);
        // Stops at the largest int, since signed overflow is undefined.
        record->countPassed = record->countPassed < std::numeric_limits<int>::max() ? record->countPassed + 1
                                                                                    : record->countPassed;
        found = true;
        break;
    }
    if (!found) listLevels.push_back(std::make_shared<UserLevelItem>(UserLevelItem{level, star, 1}));
    SaveData();
}

void UsersLevelRecorder::OnFinishLevel(const FinishEvent& event) {
    finishEvent = event;
    if (!event.IsVictory) return;
    // Must be read before PassLevel, which would overwrite the values the comparisons below need.
    const UserLevelItem saved = GetLevelSaved(event.IdLevel);
    signalBus_.Fire(SignalProgressAchievement(
        saved.countPassed <= 0 ? AchievementType::PassLevel : AchievementType::PassLevelAgain, 1, false));
    if (event.Star == 3 && saved.star < 3)
        signalBus_.Fire(SignalProgressAchievement(AchievementType::ThreeStar, 1, false));
    // Only the gain counts: going from 1 star to 3 reports 2 collected stars, and repeating 3
    // reports none.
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
