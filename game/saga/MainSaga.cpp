/*
 * Runs the level map screen: it works out which levels are open, paints the buttons to match, and
 * turns taps, focus and Back into scrolling or scene changes. Refresh fills the open_ and built_
 * tables, and IsOpen answers from them for both the walk order and PlayLevel. Start therefore
 * calls Refresh before it sets up navigation and scrolling. Leaving the map goes through
 * SignalTransferScene on the bus.
 */
#include "game/saga/MainSaga.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiNavigationScope.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/progression/LevelConfig.h"
#include "game/progression/UsersLevelRecorder.h"
#include "game/saga/SagaLayout.h"
#include "game/saga/UIProgressLevel.h"
#include "game/ui/popup/PopupController.h"

namespace game {

using Scene = GameStatic::SCENE_NAME;

// Each service is optional and may be null, so the methods below test it before use.
void MainSaga::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    records = container.TryResolve<UsersLevelRecorder>();
    levelConfig = container.TryResolve<LevelConfig>();
    popups = container.TryResolve<PopupController>();
}

void MainSaga::Awake() {
    for (LevelButtonUI& ui : levelButtons) {
        // Copied so that the listener holds the number itself and not a reference to the loop
        // variable.
        const int level = ui.level;
        if (ui.button != nullptr)
            listeners_.emplace_back(ui.button,
                                    ui.button->onClick.AddListener([this, level] { PlayLevel(level); }));
    }
    if (btnBack != nullptr)
        listeners_.emplace_back(btnBack, btnBack->onClick.AddListener([this] { Back(); }));
}

void MainSaga::Start() {
    Refresh();
    // Back with no popup open leaves the map for the hub.
    if (popups != nullptr) popups->onBackUnanswered = [this] { Back(); };
    if (auto* scope = gameObject().GetComponent<engine::UiNavigationScope>()) {
        // The order is worked out on each call, so it follows the latest Refresh.
        scope->walkOrder = [this] {
            std::vector<engine::Button*> order;
            for (const LevelButtonUI& ui : levelButtons)
                if (IsOpen(ui.level)) order.push_back(ui.button);
            return order;
        };
        for (const LevelButtonUI& ui : levelButtons)
            if (ui.level == GameStatic::LEVEL.Get()) scope->firstSelected = ui.button;
    }
    ScrollTo(GameStatic::LEVEL.Get());
}

// The listeners capture `this`, so they are taken off the buttons before the component goes away.
void MainSaga::OnDestroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
}

// Levels count from 1 and the table from 0. Before the first Refresh the table is empty and no
// level is open.
bool MainSaga::IsOpen(int level) const {
    return level >= 1 && level <= static_cast<int>(open_.size()) &&
           open_[static_cast<std::size_t>(level - 1)];
}

// Looks up the level before the given one: level 5 reads index 3, which is level 4. Level 1 has
// none and gives false.
bool MainSaga::IsBuiltBefore(int level) const {
    return level >= 2 && level - 1 <= static_cast<int>(built_.size()) &&
           built_[static_cast<std::size_t>(level - 2)];
}

void MainSaga::Refresh() {
    const int current = GameStatic::LEVEL.Get();
    // Whether a level is built is decided once here: it reads the level's map.
    open_.assign(static_cast<std::size_t>(GameStatic::MAX_LEVEL), false);
    built_.assign(static_cast<std::size_t>(GameStatic::MAX_LEVEL), false);
    // IsBuiltBefore reads built_ while this loop is still filling it, so the buttons must be
    // listed in ascending level order; otherwise a predecessor still reads as not built.
    for (LevelButtonUI& ui : levelButtons) {
        // With no hasMap function set, every level counts as built.
        const bool built = !hasMap || hasMap(ui.level);
        const bool open = ui.level <= current && built;
        if (ui.level >= 1 && ui.level <= GameStatic::MAX_LEVEL)
            built_[static_cast<std::size_t>(ui.level - 1)] = built;
        if (ui.level >= 1 && ui.level <= GameStatic::MAX_LEVEL)
            open_[static_cast<std::size_t>(ui.level - 1)] = open;
        if (ui.button != nullptr) ui.button->interactable = open;
        const LevelType type =
            levelConfig != nullptr ? levelConfig->GetTypeLevel(ui.level) : LevelType::Normal;
        if (ui.picture != nullptr) {
            // Colour follows progress and grey follows openness, so a level that is reached but
            // has no map is still grey.
            ui.picture->color = UIProgressLevel::IconColor(type, ui.level <= current);
            ui.picture->grey = !open;
        }
        // Said once, on the first level of a run without maps.
        if (ui.soon != nullptr)
            ui.soon->gameObject().SetActive(!built && (ui.level == 1 || IsBuiltBefore(ui.level)));
        const int stars = records != nullptr ? records->GetStar(ui.level) : 0;
        for (std::size_t i = 0; i < ui.stars.size(); ++i) {
            if (ui.stars[i] == nullptr) continue;
            // Levels below the current one show their stars even when none was earned; with 2
            // stars, indexes 0 and 1 are lit and 2 is grey.
            ui.stars[i]->gameObject().SetActive(ui.level < current || stars > 0);
            ui.stars[i]->grey = static_cast<int>(i) >= stars;
        }
        if (ui.level == current && ball != nullptr) {
            const engine::Vector2 at = SagaLayout::ButtonPosition(ui.level);
            ball->SetAnchoredPosition({at.x, at.y + 150});
        }
    }
}

float MainSaga::viewWidth() const {
    return viewport != nullptr ? viewport->rect().width : 0;
}

void MainSaga::ScrollTo(int level) {
    if (scroll == nullptr || content == nullptr) return;
    // Measured now, after the layout has placed the view.
    if (auto* ui = runtime().FindSystem<engine::UiSystem>()) ui->UpdateLayout();
    const float ratio =
        SagaLayout::ScrollRatio(content->rect().width, viewWidth(), SagaLayout::ButtonPosition(level).x);
    // Stopped first, so that leftover scroll motion does not carry the view away from the new
    // position.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(ratio);
}

void MainSaga::LateUpdate() {
    auto* ui = runtime().FindSystem<engine::UiSystem>();
    engine::Button* focus = ui != nullptr ? ui->navigation().focused() : nullptr;
    // Scrolls only when the focus changes; doing it each frame would undo the player's own
    // dragging.
    if (focus == nullptr || focus == lastFocus_) return;
    lastFocus_ = focus;
    for (const LevelButtonUI& b : levelButtons)
        if (b.button == focus) ScrollTo(b.level);
}

void MainSaga::PlayLevel(int level) {
    if (!IsOpen(level)) return;
    // Set before the signal, because the level being opened reads CUR_LEVEL.
    GameStatic::CUR_LEVEL = level;
    // The map names the main menu as the scene it leaves, so the level opens behind a loading screen.
    if (signalBus != nullptr) signalBus->Fire(SignalTransferScene(Scene::MainMenu, Scene::SampleScene));
}

void MainSaga::Back() {
    if (signalBus != nullptr) signalBus->Fire(SignalTransferScene(Scene::MainSaga, Scene::MainMenu));
}

}  // namespace game
