/*
 * Runs levels by reacting to scene loads. Start checks that a level can be built, sets CUR_LEVEL
 * and loads the gameplay scene; OnSceneLoaded then resets the per-level state and subscribes to
 * that scene's own signal bus. A FinishEvent fills outcome_ and may bank the coins. The
 * SignalTransferScene that asks for the menu either loads the gameplay scene again or, in a
 * one-level or menu session, is left alone. With menus, the result waits in unreported_ until the
 * main menu scene loads.
 */
#include "game/scenes/LevelSession.h"

#include <cctype>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/boss/BossLevelCheck.h"
#include "game/bot/LevelBot.h"
#include "game/core/GameStatic.h"
#include "game/level/CreateMap.h"
#include "game/level/LevelMapGate.h"
#include "game/level/map/TiledLevel.h"
#include "game/progression/LevelConfig.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/CoinCurrency.h"
#include "game/economy/CurrencySetting.h"
#include "game/economy/HeartCurrency.h"
#include "game/scenes/GameComponents.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/menu/MainMenuController.h"
#include "game/scenes/Installers.h"
#include "game/skin/SkinController.h"

namespace game {

LevelSession::LevelSession(engine::Runtime& runtime, Options options)
    : runtime_(runtime), options_(std::move(options)) {
    // Applied here so that a bot stops after one level however the options were filled in; the
    // transfer handler tests oneLevel, not bot.
    if (options_.bot) options_.oneLevel = true;
    // A project container without a CurrencySetting is accepted: both currencies then get a
    // default-constructed one.
    const auto* configured = runtime_.projectContainer().TryResolve<CurrencySetting>();
    const CurrencySetting setting = configured ? *configured : CurrencySetting{};
    coins_ = std::make_unique<CoinCurrency>(setting);
    hearts_ = std::make_unique<HeartCurrency>(setting);
    runtime_.scenes().AddLoadedListener(this, [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

LevelSession::~LevelSession() {
    // The listener captures this, so leaving it registered would let a later scene load call into
    // a destroyed session.
    runtime_.scenes().RemoveLoadedListeners(this);
    // The name was handed over through a static call, so it would otherwise outlast this session.
    if (!options_.testMap.empty()) CreateMap::SetTestMap("");
}

bool LevelSession::HasTestMap(const std::string& name) {
    // The name becomes part of a file path. Allowing 1 to 64 characters and no dot or slash means
    // "../x" is turned down before any file is looked up.
    if (name.empty() || name.size() > 64) return false;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    // This proves that the file can be read, not that the map loads; Start asks the gate about
    // that.
    return engine::Resources::Default().LoadText("Map/" + name + ".tmj").ok();
}

LevelMapGate::Result LevelSession::MapVerdict(int level, engine::Runtime& runtime) {
    const auto* config = runtime.projectContainer().TryResolve<LevelConfig>();
    // NotListed rather than Refused, so Start logs no error for it.
    if (!config) return {LevelMapGate::Verdict::NotListed, "there is no level catalogue"};
    // Comes before the check, which tries to load the map. It runs again on each call, as
    // MapVerdict is asked many times.
    GameInstaller::RegisterTemplateComponents();
    return LevelMapGate::Check(*config, level);
}

// Needs more than a map file: the gate's consent, a catalogue item and, for a boss level, a
// working boss. Nothing is cached here, so each call repeats the checks and a boss level's map is
// loaded for them.
bool LevelSession::HasMap(int level, engine::Runtime& runtime) {
    if (!MapVerdict(level, runtime).build()) return false;
    const auto* config = runtime.projectContainer().TryResolve<LevelConfig>();
    const LevelConfigItem* item = config ? config->GetLevel(level) : nullptr;
    return item && HasWorkingBoss(item->prefabName, level, runtime);
}

bool LevelSession::HasWorkingBoss(const std::string& map, int level, engine::Runtime& runtime) {
    const auto* config = runtime.projectContainer().TryResolve<LevelConfig>();
    // An ordinary level passes without its map being loaded, and so does any level when there is
    // no catalogue.
    if (!config || !config->IsBossLevel(level)) return true;
    // A boss level hides its gate until its boss dies: without one boss able to fight it is not built yet.
    RegisterGameComponents(engine::ComponentRegistry::Default(), engine::Resources::Default());
    // The level is built here for inspection; the gameplay scene does not use this copy.
    TiledLevel built = LoadTiledLevel("Map/" + map, engine::Resources::Default(), engine::ComponentRegistry::Default());
    if (!built.ok()) return false;
    const std::vector<std::string> problems = BossLevelCheck::Problems(*built.level);
    // Every problem is logged before returning, so a map with two faults shows both in one run.
    for (const std::string& problem : problems) engine::Log::Error("Map/" + map + ": " + problem);
    return problems.empty();
}

// Does nothing when the project has no SkinController. The session calls it before each scene load
// it starts and whenever the main menu opens.
void LevelSession::RecoverBall() {
    if (auto* skins = runtime_.projectContainer().TryResolve<SkinController>()) skins->RecoverBall();
}

void LevelSession::BankCoins(const FinishEvent& finish) {
    // With menus the main menu credits them, as its display of the win counts them in.
    if (options_.menus) return;
    // A loss, a win without coins and a second FinishEvent in the same scene add nothing. A win
    // with Coin 50 adds 50 and sets banked_; the next scene load clears it.
    if (!finish.IsVictory || banked_ || finish.Coin <= 0) return;
    banked_ = true;
    coins_->Add(finish.Coin);
}

// The checks on a level asked for by number, and on a test map, come before the ball and the test
// map name are touched, so a refusal there changes neither. The fallback to level 1 can still fail
// after that point.
bool LevelSession::Start(int level) {
    const bool testMap = !options_.testMap.empty();
    if (!testMap && level > 0) {
        const LevelMapGate::Result verdict = MapVerdict(level, runtime_);
        // A map that does not load is reported with the loader's own words; nothing is built.
        if (verdict.verdict == LevelMapGate::Verdict::Refused)
            engine::Log::Error("level " + std::to_string(level) + " is not built:\n" + verdict.message);
        if (!verdict.build()) return false;
        const auto* config = runtime_.projectContainer().TryResolve<LevelConfig>();
        const LevelConfigItem* item = config ? config->GetLevel(level) : nullptr;
        if (!item || !HasWorkingBoss(item->prefabName, level, runtime_)) return false;
    }
    if (testMap) {
        // A test map that does not load is refused as a level's map is, never opened empty. (Whether
        // the name has a file at all the command line has checked; a build seam may stand in for it.)
        GameInstaller::RegisterTemplateComponents();
        // Checked by map name, without the catalogue. A Refused verdict stops the start; other
        // verdicts go on.
        const LevelMapGate::Result verdict = LevelMapGate::CheckMap(options_.testMap);
        if (verdict.verdict == LevelMapGate::Verdict::Refused) {
            engine::Log::Error("map " + options_.testMap + " is not built:\n" + verdict.message);
            return false;
        }
    }
    if (testMap && level > 0 && !HasWorkingBoss(options_.testMap, level, runtime_)) return false;
    RecoverBall();
    CreateMap::SetTestMap(options_.testMap);
    if (level <= 0) {
        // With 0 and a profile at level 12, level 12 is tried first and level 1 follows if 12
        // cannot be built.
        level = testMap ? 1 : GameStatic::LEVEL.Get();
        if (!HasMap(level, runtime_) && !testMap) {
            engine::Log::Info("level " + std::to_string(level) + " has no map yet; playing level 1");
            level = 1;
            // Not even level 1 can be built: nothing is, rather than an empty level.
            if (!HasMap(level, runtime_)) {
                engine::Log::Error("level 1 is not built:\n" + MapVerdict(level, runtime_).message);
                return false;
            }
        }
    }
    // Kept for test maps: the transfer handler sets CUR_LEVEL back to this before each replay.
    startLevel_ = level;
    // Must be set before the load, because OnSceneLoaded copies it into playing_.
    GameStatic::CUR_LEVEL = level;
    runtime_.scenes().LoadSceneNow(GameplayScene::NAME);
    return true;
}

void LevelSession::StartAtSplash() {
    RecoverBall();
    runtime_.scenes().LoadSceneNow(GameStatic::SceneName(GameStatic::SCENE_NAME::SpashScreen));
}

void LevelSession::ReportToMenu(engine::Scene& scene) {
    // Comes before the early return, so a trial ends even when no level result is waiting.
    RecoverBall();
    if (!unreported_ || !scene.container()) return;
    // Cleared before the hub is looked for, so the result counts as delivered either way and is
    // not reported again when the menu reopens.
    unreported_ = false;
    // The hub reads the result from the level records itself.
    if (scene.container()->TryResolve<MainMenuController>() != nullptr) return;
    auto& bus = scene.container()->Resolve<engine::SignalBus>();
    if (!bus.IsDeclared<SignalChangeStateGame>()) return;
    const auto state = outcome_.won ? GameStatic::STATEGAME::Win : GameStatic::STATEGAME::Lose;
    // A loss reports 0 coins and stars, although outcome_.coins then holds the event's Gold: a
    // loss with Gold 30 keeps 30 in the outcome and sends 0.
    bus.Fire(SignalChangeStateGame(state, outcome_.level, outcome_.won ? outcome_.coins : 0,
                                   outcome_.won ? outcome_.stars : 0));
}

double LevelSession::LevelSeconds() const {
    return runtime_.time().time - sceneStart_;
}

void LevelSession::OnSceneLoaded(engine::Scene& scene) {
    if (options_.menus && scene.name() == GameStatic::SceneName(GameStatic::SCENE_NAME::MainMenu)) {
        ReportToMenu(scene);
        return;
    }
    if (scene.name() != GameplayScene::NAME || !scene.container()) return;
    // A result that no menu picked up before the next level loaded is dropped here.
    unreported_ = false;
    sceneStart_ = runtime_.time().time;
    // A copy, because CUR_LEVEL can move on after a win while level() must still name the level on
    // screen.
    playing_ = GameStatic::CUR_LEVEL;
    banked_ = false;
    // The bus comes from the scene's container, so the subscriptions are made anew for every
    // gameplay scene.
    auto& bus = scene.container()->Resolve<engine::SignalBus>();
    bus.Subscribe<FinishEvent>(this, std::function<void(const FinishEvent&)>([this](const FinishEvent& e) {
                                   outcome_.ended = true;
                                   outcome_.won = e.IsVictory;
                                   outcome_.level = e.IdLevel;
                                   outcome_.stars = e.Star;
                                   outcome_.coins = e.IsVictory ? e.Coin : e.Gold;
                                   outcome_.levelSeconds = LevelSeconds();
                                   unreported_ = true;
                                   BankCoins(e);
                               }));
    bus.Subscribe<SignalTransferScene>(
        this, std::function<void(const SignalTransferScene&)>([this](const SignalTransferScene&) {
            if (options_.oneLevel || options_.menus) return;
            RecoverBall();
            if (!options_.testMap.empty()) {
                GameStatic::CUR_LEVEL = startLevel_;
            } else if (!HasMap(GameStatic::CUR_LEVEL, runtime_)) {
                // The won level unlocked the next as usual; with nothing built there the session ends
                // here rather than build an empty level or send the player back to the start.
                engine::Log::Info(MapVerdict(GameStatic::CUR_LEVEL, runtime_).message);
                return;
            }
            // LoadScene, not LoadSceneNow as in Start: this runs inside a handler on the bus of
            // the very scene being replaced.
            runtime_.scenes().LoadScene(GameplayScene::NAME);
        }));
    if (options_.bot) {
        engine::GameObject& bot = runtime_.CreateUnderConstruction("LevelBot", nullptr, &scene);
        bot.AddComponent<LevelBot>();
        // The scene's container is passed here, after LevelBot was added, so that the component is
        // finished along with its object.
        runtime_.FinishConstruction(bot, scene.container());
    }
}

}  // namespace game
