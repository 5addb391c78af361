/*
 * Defines the values carried by menu and level-map events; the type tells which event it is, and
 * those without data are empty structs.
 */
#pragma once

#include "engine/math/Math.h"
#include "game/core/GameStatic.h"

// Signals of the main menu (MenuInstaller) and of the level map (SagaInstaller).

namespace game {

struct SignalSkipLevel {};

struct SignalPlayGame {
    int idLevel = 0;
    explicit SignalPlayGame(int id) : idLevel(id) {}
};

struct SignalMainMenuUpdateUI {};

struct SignalChangeStateGame {
    GameStatic::STATEGAME state;
    int level = 0;
    int coin = 0;
    int star = 0;
    // Level, coin and star are all ints, so a swapped order compiles unnoticed; state has no
    // default and must be given.
    SignalChangeStateGame(GameStatic::STATEGAME state_, int level_, int coin_, int star_)
        : state(state_), level(level_), coin(coin_), star(star_) {}
};

struct SignalShowRate {};

struct SignalUpdatePositionCurrentLevel {
    int level = 0;
    engine::Vector2 localOffset;
    SignalUpdatePositionCurrentLevel(int level_, engine::Vector2 offset)
        : level(level_), localOffset(offset) {}
};

// Unlike SignalUpdatePositionCurrentLevel, this one carries no level number, only a position and a
// flag.
struct SignalUpdatePositionCurrentSelectedLevel {
    bool IsDuplicateLevel = false;
    engine::Vector2 LevelSelectedPosition;
    SignalUpdatePositionCurrentSelectedLevel(bool isDuplicateLevel, engine::Vector2 levelSelectedPosition)
        : IsDuplicateLevel(isDuplicateLevel), LevelSelectedPosition(levelSelectedPosition) {}
};

struct SignalAutoMoveBackToCurrentLevel {};

}  // namespace game
