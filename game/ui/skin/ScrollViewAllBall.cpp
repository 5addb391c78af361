/*
 * Stacks three headed groups of skin tiles in one view. Build creates the headings and empty
 * groups, and Fill later reads the skin lists, hands each to its group and positions everything by
 * the resulting heights. The skin controller has to be set between the two, because Fill does
 * nothing without it.
 */
#include "game/ui/skin/ScrollViewAllBall.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/skin/GroupBall.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/skin/SkinController.h"

namespace game {

namespace {

void Place(engine::GameObject& o, float y) {
    if (auto* rect = o.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
}

}  // namespace

ScrollViewAllBall& ScrollViewAllBall::Build(engine::GameObject& parent, engine::Vector2 position) {
    using B = ScreenBuilder;
    engine::GameObject& view = B::Rect(parent, "ScrollViewAllBall", position, {1200, 760});
    auto& grid = view.AddComponent<ScrollViewAllBall>();
    const char* names[3] = {"Coin skins", "Premium", "Missions"};
    GroupBall** groups[3] = {&grid.coinGroup, &grid.premiumGroup, &grid.achievementGroup};
    // Positions are left at zero here, since they depend on the row counts that Fill works out.
    for (int i = 0; i < 3; ++i) {
        grid.headings_[i] = &B::Label(view, names[i], {0, 0}, {1100, 50}, names[i], 38, B::Ink());
        *groups[i] =
            &B::Rect(view, std::string("Group") + names[i], {0, 0}, {1100, 10}).AddComponent<GroupBall>();
    }
    return grid;
}

void ScrollViewAllBall::OnEnable() {
    Fill();
}

void ScrollViewAllBall::Fill() {
    if (skinController == nullptr) return;
    const std::vector<SkinItem>* lists[3] = {&skinController->CoinBalls(), &skinController->PremiumBalls(),
                                             &skinController->AchievementBalls()};
    // Must keep the same order as `lists`, as the two are paired by index.
    GroupBall* groups[3] = {coinGroup, premiumGroup, achievementGroup};
    // The groups stack down from the top, each as tall as its rows.
    float y = 360;
    // Traced with nine coin skins: heading at 338, group at 308, one row 126 high, so y becomes
    // 308 - 126 - 8 = 174 and the next heading lands at 152.
    for (int i = 0; i < 3; ++i) {
        if (groups[i] == nullptr) continue;
        if (headings_[i] != nullptr) Place(headings_[i]->gameObject(), y - 22);
        y -= 52;
        Place(groups[i]->gameObject(), y);
        groups[i]->SetData(*skinController, *lists[i]);
        y -= groups[i]->Height(lists[i]->size()) + 8;
    }
}

}  // namespace game
