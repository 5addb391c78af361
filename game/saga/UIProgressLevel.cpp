/*
 * Shows a strip at the start of a level with the levels of the current run, the player's place
 * among them and the boss or bonus that closes it. Build creates the objects, OnEnable collects
 * the run and subscribes to SignalStartGame, and the signal's states drive the rest.
 * CompleteShowBonusHeart shows the strip, and FirstMove allows it to close. It closes once the
 * minimum time has passed and the first move has been made, in either order, and Finish then
 * destroys it.
 */
#include "game/saga/UIProgressLevel.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/economy/EconomyArt.h"
#include "game/ui/HudArt.h"

namespace game {

using STATE = SignalStartGame::STATE;

// An unreached level is grey whatever its type. Bonus and Boss leave the switch and share the
// final colour.
engine::Color UIProgressLevel::IconColor(LevelType type, bool reached) {
    if (!reached) return engine::Hex(0x8d99ae);
    switch (type) {
        case LevelType::VeryEasy:
            return engine::Hex(0x8ac926);
        case LevelType::Easy:
            return engine::Hex(0x52b788);
        case LevelType::Normal:
            return engine::Hex(0x1982c4);
        case LevelType::Hard:
            return engine::Hex(0xff924c);
        case LevelType::VeryHard:
            return engine::Hex(0xe63946);
        case LevelType::Bonus:
        case LevelType::Boss:
            break;
    }
    return engine::Hex(0xffca3a);
}

void UIProgressLevel::AddSprites(engine::SpriteLibrary& sprites) {
    using engine::ArtCanvas;
    using engine::ShapeStyle;
    const engine::Color ink = engine::Hex(0x1d3557);
    {
        ArtCanvas art(96, 96);
        // The disc is white so that the colour set by ShowRow can tint it.
        art.Circle({48, 48}, 40, ShapeStyle::Outlined({1, 1, 1, 1}, ink, 5));
        art.Ellipse({38, 32}, {14, 8}, ShapeStyle::Flat({1, 1, 1, 0.55f}));
        sprites.Add(DOT, engine::Sprite::Create(art.TakeImage(), DOT));
    }
    {
        ArtCanvas art(64, 48);
        art.Polygon({{6, 4}, {58, 4}, {32, 44}}, ShapeStyle::Outlined(engine::Hex(0xffca3a), ink, 4));
        sprites.Add(POINTER, engine::Sprite::Create(art.TakeImage(), POINTER));
    }
    {
        // A boss as the levels draw them: a dark square with angry eyes.
        ArtCanvas art(128, 128);
        art.RoundedBox({64, 64}, {112, 112}, 22, ShapeStyle::Outlined(engine::Hex(0x6a4c93), ink, 6));
        // The pupils are shifted 4 units towards the middle: the eye at 42 has its pupil at 46,
        // the eye at 86 at 82.
        for (float x : {42.0f, 86.0f}) {
            art.Circle({x, 60}, 15, ShapeStyle::Flat({1, 1, 1, 1}));
            art.Circle({x + (x < 64 ? 4.0f : -4.0f), 64}, 7, ShapeStyle::Flat(ink));
        }
        art.Polygon({{24, 36}, {58, 46}, {56, 52}, {22, 42}}, ShapeStyle::Flat(ink));
        // Mirrors the other brow about the centre x of 64, so 24 becomes 104 and 58 becomes 70;
        // change both together.
        art.Polygon({{104, 36}, {70, 46}, {72, 52}, {106, 42}}, ShapeStyle::Flat(ink));
        art.RoundedBox({64, 96}, {44, 10}, 5, ShapeStyle::Flat(ink));
        sprites.Add(BOSS, engine::Sprite::Create(art.TakeImage(), BOSS));
    }
}

// The strip's pointers are filled in before FinishConstruction is called with the container,
// because OnEnable and ShowProgress work through them.
UIProgressLevel& UIProgressLevel::Build(engine::Runtime& runtime, engine::DiContainer* container,
                                        engine::Scene* scene) {
    using engine::GameObject;
    using engine::Vector2;
    GameObject& root = runtime.CreateUnderConstruction("ProgressLevelCanvas", nullptr, scene);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    // Anchors and pivot are at the centre, so `at` is an offset from the middle of the parent.
    auto rect = [&](const std::string& name, GameObject& parent, Vector2 at, Vector2 size) -> GameObject& {
        GameObject& o = runtime.CreateUnderConstruction(name, &parent.transform(), scene);
        o.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        return o;
    };
    auto picture = [&](const std::string& name, GameObject& parent, Vector2 at, Vector2 size,
                       const char* sprite) -> engine::Image& {
        auto& image = rect(name, parent, at, size).AddComponent<engine::Image>();
        image.sprite = sprite;
        // The strip is for display only; its pictures must not catch taps meant for what lies
        // under them.
        image.raycastTarget = false;
        return image;
    };
    GameObject& holder = runtime.CreateUnderConstruction("UIProgressLevel", &root.transform(), scene);
    // Anchored to the middle of the top edge, with the strip's centre 265 units below it.
    holder.AddComponent<engine::RectTransform>().Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -265},
                                                     {1200, 220});
    auto& strip = holder.AddComponent<UIProgressLevel>();
    GameObject& panel = rect("Panel", holder, {0, 0}, {1200, 220});
    panel.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    picture("Back", panel, {0, 0}, {1200, 220}, HudSprites::PANEL);
    auto& title = rect("TxtLevel", panel, {0, 62}, {600, 80}).AddComponent<engine::Text>();
    title.fontSize = 58;
    title.color = {1, 1, 1, 1};
    title.outlineColor = engine::Hex(0x1d3557);
    title.outlineWidth = 4;
    title.raycastTarget = false;
    strip.txtLevel = &title;
    for (int i = 0; i < MAX_ICONS; ++i) {
        // Icons are 76 wide and placed every 96 units, which leaves a gap of 20: the first is at
        // -480, the second at -384.
        const float x = -480.0f + 96.0f * static_cast<float>(i);
        engine::Image& icon = picture("Icon", panel, {x, -40}, {76, 76}, DOT);
        strip.icons.push_back(&icon);
        // The pointer is a child of its icon, so it disappears along with an unused icon. Both
        // lists grow together, and ShowRow relies on the shared index.
        strip.pointers.push_back(
            &picture("pointer", icon.gameObject(), {0, 62}, {44, 34}, POINTER).gameObject());
    }
    // The boss and the coin occupy the same spot; ShowProgress turns on at most one of them.
    strip.bossIcon = &picture("BossIcon", panel, {500, -20}, {130, 130}, BOSS).gameObject();
    strip.coinIcon = &picture("CoinIcon", panel, {500, -20}, {110, 110}, EconomyArt::COIN).gameObject();
    strip.panel = &panel;
    runtime.FinishConstruction(root, container);
    return strip;
}

void UIProgressLevel::Inject(engine::DiContainer& container) {
    levelConfig = container.TryResolve<LevelConfig>();
    signalBus = container.TryResolve<engine::SignalBus>();
}

void UIProgressLevel::OnEnable() {
    // Stays hidden until ShowProgress decides that there is a run to show.
    if (panel != nullptr) panel->SetActive(false);
    // canClose is not cleared: a first move that came before the strip still counts.
    isReachMinTime = false;
    isHiding = false;
    // The flag prevents a second subscription if the component is enabled again without having
    // unsubscribed.
    if (signalBus != nullptr && signalBus->IsDeclared<SignalStartGame>() && !subscribed_) {
        signalBus->Subscribe<SignalStartGame>(this,
                                              std::function<void(const SignalStartGame&)>(
                                                  [this](const SignalStartGame& s) { OnStartGame(s); }));
        subscribed_ = true;
    }
    currentLevel = GameStatic::CUR_LEVEL;
    if (txtLevel != nullptr) txtLevel->text = "LEVEL " + std::to_string(currentLevel);
    typeLevel = levelConfig != nullptr ? levelConfig->GetTypeLevel(currentLevel) : LevelType::Normal;
    // Left empty for a Bonus or Boss level or without a catalogue, which ShowProgress takes as
    // nothing to show.
    levelsInProgress.clear();
    if (levelConfig != nullptr && typeLevel != LevelType::Bonus && typeLevel != LevelType::Boss)
        levelsInProgress = levelConfig->GetProgress(currentLevel);
}

void UIProgressLevel::OnDisable() {
    if (subscribed_ && signalBus != nullptr) signalBus->UnsubscribeAll(this);
    subscribed_ = false;
}

void UIProgressLevel::OnStartGame(const SignalStartGame& signal) {
    // Finish has already asked for destruction, so a signal that still arrives is ignored.
    if (gone_) return;
    if (signal.state == STATE::CompleteShowBonusHeart) {
        // A repeated signal must not rebuild the row, as ShowProgress has already removed the
        // closing level from the list.
        if (isShow) return;
        isShow = true;
        ShowProgress();
    } else if (signal.state == STATE::FirstMove) {
        // Before the minimum time is up, the move is only remembered, and the timer in
        // ShowProgress does the hiding.
        canClose = true;
        if (isReachMinTime) Hide();
    }
}

void UIProgressLevel::Finish() {
    gone_ = true;
    if (signalBus != nullptr) signalBus->UnsubscribeAll(this);
    subscribed_ = false;
    runtime().Destroy(gameObject());
}

void UIProgressLevel::ShowProgress() {
    // A run of fewer than two levels has no row to draw beside the closing icon.
    // CompleteShowLevelProgress is fired here too, so its listeners get it whether or not the
    // strip appears.
    if (typeLevel == LevelType::Bonus || typeLevel == LevelType::Boss || levelsInProgress.size() < 2) {
        if (signalBus != nullptr) signalBus->Fire(SignalStartGame(STATE::CompleteShowLevelProgress, 0));
        Finish();
        return;
    }
    if (panel != nullptr) panel->SetActive(true);
    // Copied, because pop_back below destroys the element.
    const LevelConfigItem last = levelsInProgress.back();
    if (bossIcon != nullptr) bossIcon->SetActive(last.type == LevelType::Boss);
    if (coinIcon != nullptr) coinIcon->SetActive(last.type == LevelType::Bonus);
    // The closing level has its own large icon, so the row holds the others: levels 1 to 4 with a
    // Boss at 4 give three small icons.
    levelsInProgress.pop_back();
    ShowRow();
    isReachMinTime = false;
    isHiding = false;
    // The signal goes out when the minimum time ends, not when the strip disappears. canClose is
    // tested after firing, so a first move made by then, even during the signal, leads to Hide.
    minTime_ = runtime().tweens().DelayedCall(Owner(), minTimeShow, engine::TimeKind::Game, [this] {
        if (signalBus != nullptr) signalBus->Fire(SignalStartGame(STATE::CompleteShowLevelProgress, 0));
        isReachMinTime = true;
        if (canClose) Hide();
    });
}

void UIProgressLevel::ShowRow() {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::Image* icon = icons[i];
        if (icon == nullptr) continue;
        const bool used = i < levelsInProgress.size();
        icon->gameObject().SetActive(used);
        // Icons beyond the length of the run were switched off above and need no further setup.
        if (!used) continue;
        const LevelConfigItem& level = levelsInProgress[i];
        icon->gameObject().SetName("Level " + std::to_string(level.id) + " " + LevelTypeName(level.type));
        // At level 12 in a run from 11 to 14, icons 11 and 12 take their type colours, 13 is grey,
        // and the pointer stands over 12.
        icon->color = IconColor(level.type, level.id <= currentLevel);
        if (i < pointers.size() && pointers[i] != nullptr) pointers[i]->SetActive(level.id == currentLevel);
    }
}

void UIProgressLevel::Hide() {
    // Both FirstMove and the timer can lead here; the flag keeps a second call from starting
    // another countdown to Finish.
    if (isHiding) return;
    isHiding = true;
    hide_ =
        runtime().tweens().DelayedCall(Owner(), HIDE_SECONDS, engine::TimeKind::Game, [this] { Finish(); });
}

}  // namespace game
