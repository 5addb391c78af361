#pragma once

#include <memory>
#include <string>

#include "game/level/LevelMapGate.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class CoinCurrency;
class HeartCurrency;
struct FinishEvent;

// Plays levels in the gameplay scene, one after another, for as long as there are no menus to go
// back to: a level that ends (won or lost) asks to go to the main menu, and the session loads the
// gameplay scene again instead, on the level the profile now points at. When that level has no map
// yet the session ends there (it says so). A test map is played again and again. Like the main menu it
// stands for, it ends a skin trial each time it would open (at the start and after every level), so a
// trial lasts one level. It also keeps the two balances as the menu would: both currencies exist before
// the first level (a new player gets the start balances), and a won level's coins are banked once. A
// one-level session (a machine player's always is) stops at the first level end and keeps its outcome.
class LevelSession {
  public:
    struct Outcome {
        bool ended = false;
        bool won = false;
        int level = 0;
        int stars = 0;
        int coins = 0;
        double levelSeconds = 0;
    };

    struct Options {
        bool bot = false;       // a machine player plays
        bool oneLevel = false;  // stop at the first level end
        // Play assets/Map/<testMap>.tmj, outside the catalogue, instead of the catalogue's maps.
        std::string testMap;
        // A level's end goes to the main menu, which banks the won coins and shows the result; without
        // it the session plays the next level itself (the stand-in that tests and test maps use).
        bool menus = false;
    };

    LevelSession(engine::Runtime& runtime, Options options);
    // A machine player's session (one level), or a player's.
    LevelSession(engine::Runtime& runtime, bool bot) : LevelSession(runtime, Options{bot, bot, {}, false}) {}
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Loads the gameplay scene on `level` (0: the highest unlocked one, or level 1 when that one has
    // no map yet; for a test map, 1). A level asked for by number that has no map is refused: false,
    // and nothing is built. A test map is played by any level's rules.
    bool Start(int level);
    // Opens the game on the splash, which goes on to the main menu (a session with menus).
    void StartAtSplash();

    const Outcome& outcome() const { return outcome_; }
    // Game time since the current level's scene was loaded.
    double LevelSeconds() const;
    // The level being played (its number in the catalogue, or the one a test map plays as).
    int level() const { return playing_; }
    // Whether the catalogue's level is built, decided by LevelMapGate: listed, with a map that loads.
    static LevelMapGate::Result MapVerdict(int level, engine::Runtime& runtime);
    // True when the catalogue's level has a map to build.
    static bool HasMap(int level, engine::Runtime& runtime);
    // True unless `level` is a boss level and Map/`map` lacks exactly one boss able to fight.
    static bool HasWorkingBoss(const std::string& map, int level, engine::Runtime& runtime);
    // True when `name` is a plain map name (letters, digits, '_', '-') with a file assets/Map/<name>.tmj.
    static bool HasTestMap(const std::string& name);

  private:
    void OnSceneLoaded(engine::Scene& scene);
    // Tells a main menu that has just opened how the level before it ended.
    void ReportToMenu(engine::Scene& scene);
    void RecoverBall();
    // Banks the coins of a won level, once per level played.
    void BankCoins(const FinishEvent& finish);

    engine::Runtime& runtime_;
    Options options_;
    int startLevel_ = 0;
    double sceneStart_ = 0;
    int playing_ = 0;
    Outcome outcome_;
    std::unique_ptr<CoinCurrency> coins_;
    std::unique_ptr<HeartCurrency> hearts_;
    bool banked_ = false;
    bool unreported_ = false;
};

}  // namespace game
