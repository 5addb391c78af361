/*
 * Decides which skins the player owns and wears, and tells the rest of the game when that changes.
 * Initialize subscribes to the bus and then runs Load, which builds the SkinManager, sorts the
 * catalogue into groups and repairs the stored state. Unlocks arriving as signals, from missions
 * or from Load meet in UnlockSkin, which stores the id before it announces anything. The worn skin
 * and the trial live in GameStatic, so they are shared with other code, while the "new" marks are
 * kept here and written to PlayerPrefs after each change.
 */
#include "game/skin/SkinController.h"

#include <algorithm>
#include <memory>
#include <random>

#include "engine/di/DiContainer.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/services/IAnalytic.h"

namespace game {

namespace {

// For achievement skins the price is a mission id, so this order lists them by mission.
bool ByPrice(const SkinItem& a, const SkinItem& b) {
    return a.price < b.price;
}

}  // namespace

SkinController::SkinController(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()),
      analytic_(container.TryResolve<IAnalytic>()),
      skinSetting_(container.Resolve<SkinSetting>()) {
    // A bound source without a draw function is passed over, since calling an empty std::function
    // throws.
    if (const RandomSource* source = container.TryResolve<RandomSource>(); source && source->draw) {
        random_ = source->draw;
        return;
    }
    // Held by shared_ptr so that copies of the function advance one engine instead of each
    // repeating the same sequence.
    auto engine = std::make_shared<std::mt19937>(RANDOM_SEED);
    random_ = [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); };
}

int SkinController::Random(int lo, int hi) const {
    return random_(lo, hi);
}

void SkinController::Initialize() {
    // Subscribed before Load, because the free skins unlocked there fire progress signals, and a
    // mission completed by them has to reach CompletedAchievement.
    signalBus_.Subscribe<SignalUnlockBall>(this, &SkinController::OnUnlockBall);
    signalBus_.Subscribe<SignalCompletedAchievement>(this, &SkinController::CompletedAchievement);
    Load();
}

void SkinController::LateDispose() {
    signalBus_.Unsubscribe<SignalUnlockBall>(this, &SkinController::OnUnlockBall);
    signalBus_.Unsubscribe<SignalCompletedAchievement>(this, &SkinController::CompletedAchievement);
}

void SkinController::Load() {
    // The manager works on its own copy of the catalogue. Its draw function captures this
    // controller, so both take from the same random sequence.
    skinManager_ = std::make_unique<SkinManager>(skinSetting_.listSkins, UserSkin::GetData(),
                                                 [this](int lo, int hi) { return Random(lo, hi); });
    // The marks first: free skins unlocked below add theirs to what is stored, not in its place.
    unviewunlockedBall = PlayerPrefsHelper::GetListInt(KEY_UNVIEWED_UNLOCKED_BALL);
    coinBalls_.clear();
    premiumBalls_.clear();
    achievementBalls_.clear();
    // Grouped before any unlock, so an achievement skin arriving below is checked against the full list.
    for (const SkinItem& skin : skinSetting_.listSkins) {
        switch (skin.type) {
            case SkinType::Free:
            case SkinType::Coin:
                coinBalls_.push_back(skin);
                break;
            case SkinType::Achievement:
                achievementBalls_.push_back(skin);
                break;
            case SkinType::Premium:
            case SkinType::Exclusive:
                premiumBalls_.push_back(skin);
                break;
        }
    }
    // Stable, so skins of equal price keep their catalogue order.
    std::stable_sort(coinBalls_.begin(), coinBalls_.end(), ByPrice);
    std::stable_sort(achievementBalls_.begin(), achievementBalls_.end(), ByPrice);
    for (const SkinItem& skin : skinSetting_.listSkins)
        if (skin.type == SkinType::Free && !skinManager_->IsOwnSkin(skin.id)) UnlockSkin(skin.id, false);
    // A worn skin that is no longer owned is replaced by a random owned one. Premium and Exclusive
    // skins pass this test without being stored, so wearing one survives a restart of the service.
    if (!IsOwnSkin(GameStatic::CURRENT_SKIN)) SetCurrentSkin(skinManager_->GetRandomOwnedSkin());
}

// Premium and Exclusive skins count as owned here although the stored list may lack them.
// UnlockSkin asks the manager instead, so such a skin can still be added and announced once.
bool SkinController::IsOwnSkin(int id) const {
    const SkinItem* skin = GetSkin(id);
    if (skin && (skin->type == SkinType::Premium || skin->type == SkinType::Exclusive)) return true;
    return skinManager_ && skinManager_->IsOwnSkin(id);
}

const SkinItem* SkinController::GetSkin(int id) const {
    for (const SkinItem& skin : skinSetting_.listSkins)
        if (skin.id == id) return &skin;
    return nullptr;
}

std::string SkinController::GetSkinName(int id) const {
    return skinManager_ ? skinManager_->GetSkinName(id) : "";
}

bool SkinController::IsUsingSkin(int id) const {
    return id == GameStatic::CURRENT_SKIN;
}

// Does not check ownership, which lets a trial put on a skin the player lacks. Id and name are
// both set before the event, so handlers read a matching pair; an id outside the catalogue gives
// an empty name.
void SkinController::SetCurrentSkin(int id) {
    GameStatic::CURRENT_SKIN = id;
    GameStatic::CURRENT_NAME_SKIN = GetSkinName(id);
    OnChangeSkin.Raise();
}

bool SkinController::IsAchievementSkin(int id) const {
    const SkinItem* skin = GetSkin(id);
    return skin && skin->type == SkinType::Achievement;
}

// An id already stored can still be put on, but it is not announced, counted or marked again.
void SkinController::UnlockSkin(int id, bool isSetCurrent) {
    if (!skinManager_) return;
    // A skin obtained and put on is the player's choice: a trial running must not take it off later.
    if (isSetCurrent) EndTrial();
    if (skinManager_->IsOwnSkin(id)) {
        if (isSetCurrent) SetCurrentSkin(id);
        return;
    }
    // Stored before the first signal: a handler that comes back here with the same id finds it
    // owned and stops, so the mission progress is not counted twice.
    skinManager_->AddSkin(id);
    signalBus_.Fire(SignalProgressAchievement(AchievementType::UnlockBall, 1, false));
    if (isSetCurrent) SetCurrentSkin(id);
    OnUnlockSkin.Raise(id);
    // Only a skin that was not put on at once gets a "new" mark, as the player may not have
    // noticed it arrive.
    if (!isSetCurrent) {
        unviewunlockedBall.push_back(id);
        signalBus_.Fire(SignalChangeUnviewBall(true));
        PlayerPrefsHelper::SetListInt(KEY_UNVIEWED_UNLOCKED_BALL, unviewunlockedBall);
    }
    if (analytic_) analytic_->LogEvent("Skin_" + std::to_string(id) + "Unlocked");
    // Whatever brought it (a mission, a reward, the free-skin offer), so "all but one" is never stepped over.
    if (IsAchievementSkin(id)) CheckCompleteUnlockAllPreviousBall();
}

void SkinController::CompletedAchievement(const SignalCompletedAchievement& signal) {
    // A copy: unlocking can complete further missions, whose handlers run before this loop goes on.
    const std::vector<SkinItem> skins = achievementBalls_;
    for (const SkinItem& skin : skins) {
        // Ownership is asked afresh for each entry, because a nested unlock may already have
        // brought a skin that this copy still lists. A signal with mission id 12 unlocks the
        // unowned achievement skins whose price is 12.
        if (skin.price != signal.idTypeAchievement || IsOwnSkin(skin.id)) continue;
        UnlockSkin(skin.id, false);
        if (analytic_) analytic_->LogEvent("Skin_" + std::to_string(skin.id) + "_Achievement_Unlocked");
    }
}

void SkinController::CheckCompleteUnlockAllPreviousBall() {
    if (achievementBalls_.empty()) return;
    const auto owned = std::count_if(achievementBalls_.begin(), achievementBalls_.end(),
                                     [this](const SkinItem& skin) { return IsOwnSkin(skin.id); });
    // With 8 achievement skins this fires at 7 owned, and at neither 6 nor 8.
    if (static_cast<std::size_t>(owned) + 1 == achievementBalls_.size())
        signalBus_.Fire(SignalProgressAchievement(AchievementType::UnlockAllAchievementBall, 1, false));
}

// Unowned coin skins come first, cheapest first, then achievement skins by mission id. Premium and
// Exclusive skins are not offered.
std::vector<SkinItem> SkinController::GetTrySkins() const {
    std::vector<SkinItem> skins;
    for (const SkinItem& skin : coinBalls_)
        if (!IsOwnSkin(skin.id)) skins.push_back(skin);
    for (const SkinItem& skin : achievementBalls_)
        if (!IsOwnSkin(skin.id)) skins.push_back(skin);
    return skins;
}

// Nothing is drawn here: achievement skins appear only when fewer than three coin skins are left
// to own.
std::vector<SkinItem> SkinController::GetRandomTrySkins() const {
    std::vector<SkinItem> skins = GetTrySkins();
    if (skins.size() > 3) skins.resize(3);
    return skins;
}

std::optional<SkinItem> SkinController::GetRandomTrySkin() const {
    std::vector<SkinItem> skins = GetTrySkins();
    if (skins.empty()) return std::nullopt;
    return skins.front();
}

std::optional<SkinItem> SkinController::GetRandomFreeSkin() const {
    std::vector<SkinItem> skins;
    for (const SkinItem& skin : coinBalls_)
        if (!IsOwnSkin(skin.id)) skins.push_back(skin);
    for (const SkinItem& skin : achievementBalls_)
        if (!IsOwnSkin(skin.id)) skins.push_back(skin);
    if (skins.empty()) return std::nullopt;
    // The draw is never negative, so the cast keeps its value, and the remainder fits the list: a
    // draw of 10 over 4 skins picks index 2.
    return skins[static_cast<std::size_t>(Random(0, 9998)) % skins.size()];
}

std::string SkinController::GetRandomSkinName() const {
    const std::vector<SkinItem>& skins = skinSetting_.listSkins;
    if (skins.empty()) return "";
    return skins[static_cast<std::size_t>(Random(0, 999998)) % skins.size()].nameSkinSpine;
}

// A CURRENT_SKIN_TRY of 0 means no trial is running, and the worn skin then stays as it is.
void SkinController::RecoverBall() {
    if (GameStatic::CURRENT_SKIN_TRY == 0) return;
    SetCurrentSkin(GameStatic::CURRENT_SKIN_BEFORE_TRY);
    GameStatic::CURRENT_SKIN_TRY = 0;
}

void SkinController::EndTrial() {
    GameStatic::CURRENT_SKIN_TRY = 0;
}

// True for every id without a mark, including skins that were never unlocked.
bool SkinController::IsViewUnlockedBall(int id) const {
    return std::find(unviewunlockedBall.begin(), unviewunlockedBall.end(), id) == unviewunlockedBall.end();
}

void SkinController::ViewUnlockedBall(int id) {
    auto found = std::find(unviewunlockedBall.begin(), unviewunlockedBall.end(), id);
    if (found == unviewunlockedBall.end()) return;
    unviewunlockedBall.erase(found);
    // The signal says whether other marks remain: with 5 and 8 marked, viewing 5 sends true and
    // viewing 8 afterwards sends false.
    signalBus_.Fire(SignalChangeUnviewBall(!unviewunlockedBall.empty()));
    PlayerPrefsHelper::SetListInt(KEY_UNVIEWED_UNLOCKED_BALL, unviewunlockedBall);
}

// Goes straight to the manager, so no signal, event, mark or mission progress follows.
void SkinController::UnlockAllBall() {
    if (skinManager_) skinManager_->UnlockAllSkin();
}

}  // namespace game
