/*
 * Builds and drives one day's tile of the daily reward popup. Build assembles the widgets, SetData
 * fills in the day, its pictures and words and clears the marks, and UpdateUI then sets glow,
 * check and grey from the claim state. UpdateUI does nothing before SetData, and SetData switches
 * the marks off, so a refill needs an UpdateUI after it. A tap raises one static event shared by
 * the tiles, carrying the day's number.
 */
#include "game/daily/DailyItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyArt.h"
#include "game/economy/RewardItemExtension.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/skin/SkinController.h"
#include "game/ui/menu/RewardItemUI.h"

namespace game {

DailyItemUI& DailyItemUI::Build(engine::GameObject& parent, engine::Vector2 position, engine::Vector2 size,
                                bool large) {
    using B = ScreenBuilder;
    engine::GameObject& tile = B::Rect(parent, "Day", position, size);
    auto& item = tile.AddComponent<DailyItemUI>();
    // Sized 44 units beyond the tile both ways, so a rim of light shows around it.
    engine::Image& glow =
        B::Box(tile, "Light", {0, 0}, {size.x + 44, size.y + 44}, B::Gold(), ScreenArt::GLOW);
    item.objLight = &glow.gameObject();
    item.background = &tile.AddComponent<engine::Image>();
    item.background->sprite = ScreenArt::TILE;
    item.background->color = large ? engine::Hex(0xffe8a3) : engine::Hex(0xfff3d6);
    item.button = &tile.AddComponent<engine::Button>();
    // Offsets taken from half the height keep the label 34 units inside the edge whatever the
    // tile's size.
    item.txtDay = &B::Label(tile, "TxtDay", {0, size.y / 2 - 34}, {size.x, 56}, "", 40, B::Ink());
    item.txtDay->outlineWidth = 2;
    engine::GameObject& pictures =
        B::Rect(tile, "Reward", {0, large ? 30.0f : 6.0f}, {size.x, size.y * 0.45f});
    auto& reward = pictures.AddComponent<RewardItemUI>();
    // The other pictures scale from this side: at 190 the ticket is 247 by 152 and the character
    // 304 by 285.
    const float side = large ? 190 : 110;
    reward.objCoin = &B::Box(pictures, "Coin", {0, 0}, {side, side}, {1, 1, 1, 1}, EconomyArt::COIN);
    reward.objHeart = &B::Box(pictures, "Heart", {0, 0}, {side, side}, {1, 1, 1, 1}, EconomyArt::HEART);
    reward.objTicket =
        &B::Box(pictures, "Ticket", {0, 0}, {side * 1.3f, side * 0.8f}, {1, 1, 1, 1}, RewardItemUI::TICKET);
    reward.objCharacter = &B::Box(pictures, "Character", {0, 0}, {side * 1.6f, side * 1.5f}, {1, 1, 1, 1});
    reward.ResetImage();
    item.rewrardItemUI = &reward;
    item.txtReward = &B::Label(tile, "TxtReward", {0, -size.y / 2 + 48}, {size.x - 16, 80}, "",
                               large ? 40.0f : 24.0f, {1, 1, 1, 1});
    item.txtReward->outlineWidth = 3;
    engine::Image& done =
        B::Box(tile, "Done", {size.x / 2 - 22, size.y / 2 - 22}, {80, 80}, {1, 1, 1, 1}, ScreenArt::CHECK);
    item.objDone = &done.gameObject();
    // Glow and check stay hidden until UpdateUI knows the claim state.
    glow.gameObject().SetActive(false);
    done.gameObject().SetActive(false);
    return item;
}

void DailyItemUI::Start() {
    if (button != nullptr)
        listener_ = button->onClick.AddListener([this] {
            // The day is read at the tap, so a later SetData needs no new listener; a tap before
            // the first data is ignored.
            if (hasData) OnPressCodeDailyReward.Raise(data.idDay);
        });
}

void DailyItemUI::OnDestroy() {
    // The handler captures this, so it has to leave the button before the component goes.
    if (button != nullptr && listener_ >= 0) button->onClick.RemoveListener(listener_);
}

void DailyItemUI::SetData(const DailyRewardItem& day, const SkinController* skinController) {
    data = day;
    hasData = true;
    if (txtDay != nullptr) txtDay->text = "Day " + std::to_string(day.idDay);
    if (objLight != nullptr) objLight->SetActive(false);
    if (objDone != nullptr) objDone->SetActive(false);
    if (rewrardItemUI != nullptr) rewrardItemUI->ResetImage();
    std::string words;
    for (const RewardItem& item : day.reward) {
        if (rewrardItemUI != nullptr) {
            // A skin reward carries its skin number in the float value, hence the cast. Without a
            // skin controller the name stays empty.
            const std::string skin = item.type == RewardType::Skin && skinController != nullptr
                                         ? skinController->GetSkinName(static_cast<int>(item.value))
                                         : "";
            rewrardItemUI->SetImage(item.type, skin);
        }
        // The rewards of a day share one label, one line each; the test avoids a leading line
        // break.
        if (!words.empty()) words += "\n";
        words += RewardItemExtension::TextReward(item);
    }
    if (txtReward != nullptr) txtReward->text = words;
}

void DailyItemUI::UpdateUI(bool isGotReward, int currentDay) {
    if (!hasData) return;
    const int id = data.idDay;
    // With currentDay 3 and the reward taken, days 1 to 3 are checked and nothing glows. While it
    // is open, days 1 and 2 are checked and day 3 glows. Day 4 onwards is grey either way.
    if (isGotReward) {
        if (objLight != nullptr) objLight->SetActive(false);
        if (objDone != nullptr) objDone->SetActive(id <= currentDay);
    } else {
        if (objLight != nullptr) objLight->SetActive(id == currentDay);
        if (objDone != nullptr) objDone->SetActive(id < currentDay);
    }
    grey_ = id > currentDay;
    if (background != nullptr) background->grey = grey_;
    if (rewrardItemUI != nullptr) rewrardItemUI->SetState(grey_);
    for (engine::Text* text : {txtDay, txtReward})
        if (text != nullptr) text->outlineColor = grey_ ? deactiveColor : activeColor;
}

}  // namespace game
