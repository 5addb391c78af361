/*
 * Builds the splash, main menu and saga scenes in code and tells the scene manager how to make
 * them. Install registers each scene with its bindings and sets one template builder, which picks
 * the build function by path. Each build creates objects through Builder, connects the components'
 * fields and calls Finish at the end, which completes the scene's roots with its container. The
 * menu and the saga learn through static hooks to LevelSession::HasMap which levels can be played.
 * AddHubButton is for use after a build and finishes its own button.
 */
#include "game/scenes/MenuScenes.h"

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigationScope.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/core/GameStatic.h"
#include "game/daily/BtnDailyReward_MainMenu.h"
#include "game/economy/CurrencyTextUI.h"
#include "game/economy/EconomyArt.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/scenes/MenuArt.h"
#include "game/saga/MainSaga.h"
#include "game/saga/SagaLayout.h"
#include "game/saga/UIProgressLevel.h"
#include "game/progression/LevelConfig.h"
#include "game/ui/menu/BtnGoToSaga.h"
#include "game/ui/menu/ButtonsLevel_MainMenu.h"
#include "game/scenes/SplashScreenController.h"
#include "game/ui/HudArt.h"
#include "game/ui/menu/CurrencyUpdater.h"
#include "game/ui/menu/RewardedCoinButton.h"
#include "game/ui/menu/RewardedHeartButton.h"
#include "game/ui/menu/TextRewardCoin.h"
#include "game/ui/menu/UIShowRewardFromInGame.h"
#include "game/ui/menu/MainMenuController.h"
#include "game/ui/skin/BtnSkin_MainMenu.h"
#include "game/ui/skin/GetSkinController.h"
#include "game/ui/skin/SkinTryController.h"
#include "game/wheel/BtnLuckySpin_MainMenu.h"
#include "game/ui/popup/ButtonAnimation.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/settings/SettingsPopup.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

const engine::Color INK = engine::Hex(0x1d3557);

// Helper for one build. Its objects stay under construction until Finish, which leaves the build
// functions free to set fields after adding a component.
struct Builder {
    engine::Runtime& rt;
    engine::Scene& scene;

    GameObject& Rect(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                     Vector2 anchor = {0.5f, 0.5f}) {
        GameObject& o = rt.CreateUnderConstruction(name, parent ? &parent->transform() : nullptr, &scene);
        // One point serves as both anchors, so the size is fixed and the position is measured from
        // that point of the parent, its centre by default. A null parent makes the object a root.
        o.AddComponent<engine::RectTransform>().Set(anchor, anchor, {0.5f, 0.5f}, position, size);
        return o;
    }
    GameObject& Canvas(const std::string& name) {
        GameObject& root = rt.CreateUnderConstruction(name, nullptr, &scene);
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().sortingOrder = 0;
        GameObject& back = rt.CreateUnderConstruction("Background", &root.transform(), &scene);
        // Anchors at opposite corners with a zero size stretch the picture over the whole canvas,
        // whatever its size.
        back.AddComponent<engine::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        back.AddComponent<engine::Image>().sprite = MenuArt::BACKGROUND;
        return root;
    }
    engine::Text& Label(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                        const std::string& text, float fontSize, engine::Color color = INK) {
        auto& label = Rect(name, &parent, position, size).AddComponent<engine::Text>();
        label.text = text;
        label.fontSize = fontSize;
        label.color = color;
        label.alignment = engine::TextAnchor::MiddleCenter;
        // Lets a click on the words reach the button beneath them. A label that should react
        // itself has to turn this on again.
        label.raycastTarget = false;
        return label;
    }
    engine::Button& Button(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                           const std::string& text, float fontSize = 56) {
        GameObject& o = Rect(name, &parent, position, size);
        o.AddComponent<engine::Image>().sprite = MenuArt::BUTTON;
        auto& button = o.AddComponent<engine::Button>();
        o.AddComponent<ButtonAnimation>();
        // The label is a child of the button, which is how callers get hold of it later:
        // GetComponentInChildren finds it from the returned button.
        Label("Label", o, {0, 6}, size, text, fontSize, {1, 1, 1, 1});
        return button;
    }
    GameObject& Ball(const std::string& name, GameObject& parent, Vector2 position, float size,
                     const std::string& skin) {
        // The picture is larger than the nominal size to leave room around the body: size 200
        // gives 350 by 330.
        GameObject& o = Rect(name, &parent, position, {size * 1.75f, size * 1.65f});
        auto& picture = o.AddComponent<engine::Image>();
        picture.raycastTarget = false;
        o.AddComponent<engine::SkeletonGraphic>();
        auto& dress = o.AddComponent<BallSkeletonSkin>();
        // The skin is noted as a wish rather than set at once, as the object is still under
        // construction.
        dress.isWait = true;
        dress.wishSkinName = skin;
        // Points the Image at the picture for the data the figure wears, so a later skin change
        // shows too.
        o.AddComponent<BallPicture>();
        return o;
    }
    void Finish() {
        // The pointers are copied first, because finishing an object runs component code, and a
        // root added by it would disturb a loop over the scene's own list.
        std::vector<GameObject*> roots;
        for (const auto& root : scene.roots()) roots.push_back(root.get());
        for (GameObject* root : roots) rt.FinishConstruction(*root, scene.container());
    }
};

CurrencyTextUI& Balance(Builder& b, GameObject& parent, const char* name, Vector2 position,
                        const char* icon) {
    // Anchored to the top left corner, so {200, -80} means 200 to the right and 80 down from
    // there.
    GameObject& panel = b.Rect(name, &parent, position, {300, 100}, {0, 1});
    panel.AddComponent<engine::Image>().sprite = HudSprites::PANEL;
    auto& picture = b.Rect("Icon", &panel, {-100, 0}, {80, 80}).AddComponent<engine::Image>();
    picture.sprite = icon;
    picture.raycastTarget = false;
    // Starts empty; CurrencyTextUI is given this text to write the balance into.
    engine::Text& count = b.Label("Count", panel, {40, 0}, {190, 90}, "", 52, {1, 1, 1, 1});
    auto& shown = count.gameObject().AddComponent<CurrencyTextUI>();
    // A handle pairs the component with its object's Life(), which ties it to the object it points
    // into.
    shown.txtCurrency = {&count, count.gameObject().Life()};
    return shown;
}

}  // namespace

engine::Button& MenuScenes::AddHubButton(engine::Runtime& runtime, engine::Scene& scene, const std::string& name,
                                         const std::string& label) {
    // The scene must have at least one root, since the first root takes the button when the column
    // is missing.
    Builder b{runtime, scene};
    GameObject* column = nullptr;
    for (const auto& root : scene.roots())
        if (GameObject* found = root->FindChild(HUB_BUTTONS)) column = found;
    // Without the hub's column the button still exists, at the screen's left.
    GameObject& parent = column != nullptr ? *column : *scene.roots().front();
    // The number of children picks the slot, 140 apart from 210 downwards. With three buttons in
    // place the next lands at 210 - 420 = -210; a fifth would land at -350, beyond the half height
    // of 280 of the column.
    const int index = static_cast<int>(parent.children().size());
    engine::Button& button =
        b.Button(name, parent, {0, 210.0f - 140.0f * static_cast<float>(index)}, {280, 120}, label, 48);
    // Finished on its own, because the rest of the scene may already be complete by the time a
    // button is added.
    runtime.FinishConstruction(button.gameObject(), scene.container());
    return button;
}

// Steps down from the profile's level to the nearest one that can be built: at level 12 with 11
// and 12 missing, the result is 10. Level 1 is returned without being checked, so a caller cannot
// take the result as proof of a map.
int MenuScenes::PlayableLevel(engine::Runtime& runtime) {
    int level = GameStatic::LEVEL.Get();
    while (level > 1 && !LevelSession::HasMap(level, runtime)) --level;
    return level < 1 ? 1 : level;
}

void MenuScenes::BuildSplash(engine::Runtime& runtime, engine::Scene& scene) {
    Builder b{runtime, scene};
    GameObject& root = b.Canvas("SplashCanvas");
    GameObject& card = b.Rect("TitleCard", &root, {0, 0}, {1920, 1080});
    // The whole card sits under one group, which is what the splash controller receives, so
    // picture, ball and texts are handled as a single screen.
    auto& group = card.AddComponent<engine::CanvasGroup>();
    auto& picture = b.Rect("Card", &card, {0, 170}, {900, 300}).AddComponent<engine::Image>();
    picture.sprite = MenuArt::TITLE_CARD;
    picture.raycastTarget = false;
    b.Label("Title", card, {0, 178}, {860, 220}, "Rollick", 150, {1, 1, 1, 1}).outlineWidth = 0;
    // Wears the skin the profile names as the current one.
    b.Ball("Ball", card, {0, -190}, 200, GameStatic::CURRENT_NAME_SKIN.Get());
    b.Label("Tagline", card, {0, -400}, {1200, 80}, "Roll, jump, and never stop smiling", 44);
    auto& splash = root.AddComponent<SplashScreenController>();
    splash.screens = {&group};
    b.Finish();
}

void MenuScenes::BuildMainMenu(engine::Runtime& runtime, engine::Scene& scene) {
    Builder b{runtime, scene};
    GameObject& root = b.Canvas("MenuCanvas");
    auto& scope = root.AddComponent<engine::UiNavigationScope>();
    auto& currency = root.AddComponent<CurrencyUpdater>();
    CurrencyTextUI& coins = Balance(b, root, "Coins", {200, -80}, EconomyArt::COIN);
    CurrencyTextUI& hearts = Balance(b, root, "Hearts", {540, -80}, HudSprites::HEART);
    // The updater is given the two texts here, before Finish, so it has them when its object is
    // completed.
    currency.coinTextUI = {&coins, coins.gameObject().Life()};
    currency.heartTextUI = {&hearts, hearts.gameObject().Life()};
    GameObject& banner = b.Rect("Banner", &root, {0, 390}, {600, 150});
    auto& bannerPicture = banner.AddComponent<engine::Image>();
    bannerPicture.sprite = MenuArt::TITLE_CARD;
    bannerPicture.raycastTarget = false;
    b.Label("Title", banner, {0, 6}, {560, 130}, "Rollick", 100, engine::Hex(0xe76f51));
    // The hub's ball is the skin carousel's: its arrows page the skins not owned yet, and "Try it" lends
    // the one shown for a level. Its picture takes the hub ball's place and size; "Try it" sits left of
    // the stars, clear of START.
    SkinTryController& carousel = SkinTryController::Create(root, {0, 50});
    carousel.mainChar->gameObject().SetName("MainCharacter_MainMenu");
    // The same proportions that Builder::Ball uses, for a ball of size 230: 402.5 by 379.5.
    carousel.mainChar->rectTransform()->sizeDelta = {230 * 1.75f, 230 * 1.65f};
    carousel.btnLeft->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-330, 40});
    carousel.btnRight->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({330, 40});
    carousel.btnTry->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-360, -110});

    auto& levels = root.AddComponent<ButtonsLevel_MainMenu>();
    // A static hook that every build of the menu sets again. It holds the runtime by reference, so
    // it must not be called once the runtime is gone.
    ButtonsLevel_MainMenu::hasMap = [&runtime](int level) { return LevelSession::HasMap(level, runtime); };
    engine::Text& levelText = b.Label("UITextLevel", root, {0, 260}, {800, 90}, "", 72, {1, 1, 1, 1});
    levelText.outlineColor = INK;
    levelText.outlineWidth = 5;
    levels.txtLevel = &levelText;
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -130, 0 and 130, with the middle one 20 lower to form a shallow
        // arc.
        auto& star = b.Rect("Star" + std::to_string(i + 1), &root, {-130.0f + 130.0f * static_cast<float>(i), i == 1 ? -70.0f : -50.0f},
                            {110, 110})
                         .AddComponent<engine::Image>();
        star.sprite = MenuArt::STAR;
        star.raycastTarget = false;
        levels.stars.push_back(&star);
    }
    // START, the Restart and Skip pair and the "more levels soon" text overlap around y -200. They
    // are alternatives rather than a row, and ButtonsLevel_MainMenu is given all of them.
    levels.btnNext = &b.Button("BtnNext", root, {0, -200}, {480, 160}, "START", 84);
    levels.txtNext = levels.btnNext->gameObject().GetComponentInChildren<engine::Text>(true);
    levels.btnRestart = &b.Button("BtnRestart", root, {-150, -200}, {260, 140}, "Restart", 52);
    levels.btnSkip = &b.Button("BtnSkip", root, {150, -200}, {260, 140}, "Skip", 52);
    // The "+0" holds the place until the real amount is written; the component gets the label on
    // the next line for that.
    levels.btnMoreCoin = &b.Button("BtnMoreCoin_MainMenu", root, {0, -345}, {360, 110}, "+0", 52);
    levels.txtMoreCoin = levels.btnMoreCoin->gameObject().GetComponentInChildren<engine::Text>(true);
    engine::Text& soon = b.Label("MoreLevelsSoon", root, {0, -200}, {900, 120}, ButtonsLevel_MainMenu::MORE_LEVELS_SOON, 72,
                                 {1, 1, 1, 1});
    soon.outlineColor = INK;
    soon.outlineWidth = 5;
    levels.txtSoon = &soon;
    // Can be set just now that the button exists: navigation in the menu begins at START.
    scope.firstSelected = levels.btnNext;
    engine::Button& saga = b.Button("BtnGoToSaga", root, {-620, -330}, {320, 120}, "Map", 60);
    saga.gameObject().AddComponent<BtnGoToSaga>();
    // The column where the skin, daily reward, lucky wheel and settings buttons go (AddHubButton).
    GameObject& screens = b.Rect(HUB_BUTTONS, &root, {-760, 40}, {340, 560});
    // The heights 210, 70 and -70 are the first three slots of AddHubButton's spacing. Moving or
    // adding a button here means keeping the two in step, or a later button lands on top of one of
    // these.
    BtnSkin_MainMenu::Create(screens, {0, 210});
    BtnDailyReward_MainMenu::Create(screens, {0, 70});
    BtnLuckySpin_MainMenu::Create(screens, {0, -70});

    engine::Button& videoCoin = b.Button("BtnVideoCoin", root, {640, 60}, {360, 120}, "+0", 52);
    videoCoin.gameObject().AddComponent<RewardedCoinButton>();
    engine::Text& hint = b.Label("VideoCoinHint", root, {640, 150}, {500, 60}, "Coins for a sponsor break", 34);
    // The hint explains the offer: the amount the button shows now.
    hint.raycastTarget = true;
    // Label switches off the raycast target, so without the line above this button would receive
    // no clicks.
    hint.gameObject().AddComponent<engine::Button>();
    hint.gameObject().AddComponent<TextRewardCoin>().label =
        videoCoin.gameObject().GetComponentInChildren<engine::Text>(true);
    b.Button("BtnVideoHeart", root, {640, -150}, {360, 120}, "+0", 52)
        .gameObject()
        .AddComponent<RewardedHeartButton>();
    b.Label("VideoHeartHint", root, {640, -60}, {500, 60}, "Hearts for a sponsor break", 34);

    // The coins and the glow share the place below the buttons and are handed to
    // UIShowRewardFromInGame as two objects, so each can be shown or hidden by itself.
    GameObject& effect = b.Rect("CoinEffect", &root, {0, -470}, {600, 120});
    auto& coin = b.Rect("Coin", &effect, {-120, 0}, {100, 100}).AddComponent<engine::Image>();
    coin.sprite = EconomyArt::COIN;
    engine::Text& amount = b.Label("Amount", effect, {60, 0}, {300, 110}, "", 72, engine::Hex(0xe09f3e));
    GameObject& particles = b.Rect("ParticleWin", &root, {0, -470}, {900, 200});
    auto& glow = particles.AddComponent<engine::Image>();
    glow.sprite = MenuArt::SPOTLIGHT;
    glow.raycastTarget = false;
    auto& reward = root.AddComponent<UIShowRewardFromInGame>();
    reward.objCoinEff = &effect;
    reward.particleWin = &particles;
    reward.txtNumberCoin = {&amount, amount.gameObject().Life()};
    // Has to stay last: objects created after it would remain under construction.
    b.Finish();
}

void MenuScenes::BuildSaga(engine::Runtime& runtime, engine::Scene& scene) {
    Builder b{runtime, scene};
    GameObject& root = b.Canvas("SagaCanvas");
    root.AddComponent<engine::UiNavigationScope>();
    auto& saga = root.AddComponent<MainSaga>();
    // Set again by each build, like the menu's hook, and bound to the runtime in the same way.
    MainSaga::hasMap = [&runtime](int level) { return LevelSession::HasMap(level, runtime); };
    GameObject& view = b.Rect("Viewport", &root, {0, -50}, {1920, 980});
    // Cuts off what lies outside the view, since the content is as wide as the whole row of
    // stages.
    view.AddComponent<engine::RectMask2D>();
    // The view catches drags anywhere, not only on the buttons.
    view.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject& content = b.Rect("Content", &view, {0, 0}, {SagaLayout::ContentWidth(), 980});
    auto& contentRect = *content.GetComponent<engine::RectTransform>();
    // Anchored and pivoted at the left middle, so at position 0 the view shows the start of the
    // first stage and the rest runs off to the right.
    contentRect.Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {SagaLayout::ContentWidth(), 980});
    scroll.content = &contentRect;
    scroll.viewport = view.GetComponent<engine::RectTransform>();
    saga.scroll = &scroll;
    saga.content = &contentRect;
    saga.viewport = scroll.viewport;
    // Like Rect, but x counts from the content's left edge instead of its centre, which is the
    // measure the stage bounds and button positions use. Rect centres the anchors, so they are set
    // again here.
    auto inContent = [&](const std::string& name, GameObject& parent, Vector2 at, Vector2 size) -> GameObject& {
        GameObject& o = b.Rect(name, &parent, at, size);
        o.GetComponent<engine::RectTransform>()->Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, at, size);
        return o;
    };
    // May be null; every level then gets the ordinary dot.
    const auto* levelConfig = runtime.projectContainer().TryResolve<LevelConfig>();
    for (int stage = 1; stage <= SagaLayout::STAGES; ++stage) {
        const bool factory = SagaLayout::IsFactoryStage(stage);
        // The first and the last stage reach the content's ends.
        const float from = stage == 1 ? 0
                                      : SagaLayout::MARGIN - SagaLayout::STEP / 2 +
                                            SagaLayout::STAGE_WIDTH * static_cast<float>(stage - 1);
        // A stage ends half a step before the next one's first button. Stage 1 ends at MARGIN -
        // STEP / 2 + STAGE_WIDTH, exactly where stage 2 starts, so the bands meet without a gap.
        const float to = stage == SagaLayout::STAGES ? SagaLayout::ContentWidth()
                                                     : SagaLayout::MARGIN - SagaLayout::STEP / 2 +
                                                           SagaLayout::STAGE_WIDTH * static_cast<float>(stage);
        GameObject& band =
            inContent("Stage" + std::to_string(stage), content, {(from + to) / 2, 0}, {to - from, 980});
        auto& ground = band.AddComponent<engine::Image>();
        // Odd and even stages take different shades, which keeps the border visible between
        // neighbours of the same kind.
        ground.color = factory ? (stage % 2 ? engine::Hex(0x7d8597) : engine::Hex(0x6c757d))
                               : (stage % 2 ? engine::Hex(0x95d5b2) : engine::Hex(0x74c69d));
        // Leaves drags that begin on the ground to the view behind it.
        ground.raycastTarget = false;
        // A stage counts as coming soon by its first level alone; the levels within it are judged
        // one by one by their own buttons.
        engine::Text& title = b.Label("Title", band, {0, 400}, {900, 90},
                                      "Stage " + std::to_string(stage) + (factory ? "  Factory" : "  Grass") +
                                          (LevelSession::HasMap(SagaLayout::FirstLevel(stage), runtime) ? ""
                                                                                                         : ": coming soon"),
                                      54,
                                      {1, 1, 1, 1});
        title.outlineColor = INK;
        title.outlineWidth = 4;
    }
    // Made after the bands, so the buttons follow them among the content's children.
    for (int level = 1; level <= GameStatic::MAX_LEVEL; ++level) {
        const bool boss = levelConfig != nullptr && levelConfig->GetTypeLevel(level) == LevelType::Boss;
        // Boss buttons are larger, and the star and "coming soon" offsets below are worked out
        // from this size.
        const float size = boss ? 170 : 130;
        GameObject& o = inContent("Level" + std::to_string(level), content, SagaLayout::ButtonPosition(level), {size, size});
        MainSaga::LevelButtonUI ui;
        ui.level = level;
        ui.picture = &o.AddComponent<engine::Image>();
        ui.picture->sprite = boss ? UIProgressLevel::BOSS : UIProgressLevel::DOT;
        ui.button = &o.AddComponent<engine::Button>();
        o.AddComponent<ButtonAnimation>();
        // The number sits on an ordinary dot, but 100 below the centre of a boss picture, leaving
        // the picture clear.
        engine::Text& number = b.Label("Label", o, {0, boss ? -100.0f : 0.0f}, {160, 80}, std::to_string(level), 50,
                                       {1, 1, 1, 1});
        number.outlineColor = INK;
        number.outlineWidth = 4;
        ui.label = &number;
        for (int i = 0; i < 3; ++i) {
            // The row hangs 10 below the button's lower edge: at size 130 that is y -75, with
            // stars at x -44, 0 and 44.
            auto& star = b.Rect("Star" + std::to_string(i + 1), &o, {-44.0f + 44.0f * static_cast<float>(i), -size / 2 - 10},
                                {44, 44})
                             .AddComponent<engine::Image>();
            star.sprite = MenuArt::STAR;
            star.raycastTarget = false;
            ui.stars.push_back(&star);
        }
        // Stands above the button, at y 89 for size 130 and 109 for a boss.
        engine::Text& soon = b.Label("ComingSoon", o, {0, size / 2 + 24}, {240, 44}, MainSaga::COMING_SOON, 32, {1, 1, 1, 1});
        soon.outlineColor = INK;
        soon.outlineWidth = 3;
        ui.soon = &soon;
        // The entry is copied into the list, so ui has to be complete here; a field set afterwards
        // would not reach the saga.
        saga.levelButtons.push_back(ui);
    }
    GameObject& ball = b.Ball("CurrentLevelBall", content, {0, 0}, 90, GameStatic::CURRENT_NAME_SKIN.Get());
    // Gives the ball the buttons' anchoring, so a button's position can be used for it directly.
    // The size is Builder::Ball's 157.5 by 148.5 for size 90, rounded up.
    ball.GetComponent<engine::RectTransform>()->Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {158, 149});
    saga.ball = ball.GetComponent<engine::RectTransform>();
    // Placed under the root and not in the content, so it stays put while the map scrolls.
    saga.btnBack = &b.Button("BtnBack", root, {-760, 470}, {300, 110}, "Back");
    b.Finish();
}

// Call it before loading any of these scenes, as a load needs both the registration and the
// template builder set here.
void MenuScenes::Install(engine::Runtime& runtime, GameplayScene::Options gameplay) {
    using Scene = GameStatic::SCENE_NAME;
    engine::SceneManager& scenes = runtime.scenes();
    runtime.SetSliceLongFrames(true);
    const std::string splash = GameStatic::SceneName(Scene::SpashScreen);
    const std::string menu = GameStatic::SceneName(Scene::MainMenu);
    const std::string saga = GameStatic::SceneName(Scene::MainSaga);
    // In each entry the same text is the scene's name and the path that the template builder
    // compares.
    scenes.Register({splash, splash, &SplashScreenInstaller::InstallBindings});
    scenes.Register({menu, menu, &MenuInstaller::InstallBindings});
    scenes.Register({GameplayScene::NAME, GameplayScene::NAME, &GameInstaller::InstallBindings});
    scenes.Register({saga, saga, &SagaInstaller::InstallBindings});
    // The hub's first visit in a run offers the day's reward; every fifth win offers a free skin. A hook a
    // caller set already (a test counting the offers) is kept.
    if (!MainMenuController::onFirstTime)
        MainMenuController::onFirstTime = [](engine::DiContainer& container) {
            BtnDailyReward_MainMenu::ShowOnFirstVisit(container);
        };
    if (!MainMenuController::showFreeSkin)
        MainMenuController::showFreeSkin = [](PopupController& popups) {
            popups.ShowPopup<GetSkinController>(PopupController::POPUP_NAME::GetFreeSkin);
        };
    // Captures by value because it runs long after Install has returned, when the local names and
    // the gameplay parameter no longer exist.
    scenes.SetTemplateBuilder([=](engine::Runtime& rt, engine::Scene& scene, const std::string& path) {
        if (path == GameplayScene::NAME)
            GameplayScene::Build(rt, scene, gameplay);
        else if (path == splash)
            BuildSplash(rt, scene);
        else if (path == menu) {
            // Has to come before the settings button, which looks for the column built here and
            // takes the slot after its children.
            BuildMainMenu(rt, scene);
            // The settings screen opens from the hub as well as from the pause popup.
            AddHubButton(rt, scene, "BtnSettings_MainMenu", "Settings").onClick.AddListener([&scene] {
                // The popups are looked up at the click, and without a PopupController the click
                // does nothing. The scene is held by reference, which suits a button that belongs
                // to that same scene.
                if (auto* popups = scene.container()->TryResolve<PopupController>()) SettingsPopup::Open(*popups);
            });
        }
        else if (path == saga)
            BuildSaga(rt, scene);
        else
            return false;
        // True means the path was built here; for an unknown path nothing is created and the
        // answer is false.
        return true;
    });
}

}  // namespace game
