/*
 * Condenses the state of a running level into three checksums, for the ball, the level and the
 * stored profile, so that when two runs of a replay part, the sum that differs tells where to
 * look. Sample produces the sums and Describe puts a shorter selection of the same state into
 * words. Both find the ball and the scene's services afresh at each call, so they keep working
 * across scene changes.
 */
#include "game/scenes/LevelReplayProbe.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/replay/Checksum.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/economy/UserCoinInGame.h"
#include "game/economy/UserHeartInGame.h"
#include "game/level/GameController.h"
#include "game/scenes/LevelSession.h"

namespace game {

namespace {

// Searches the scene's roots only, not their children, and passes over a ball being destroyed. The
// result is null without an active scene or such a ball, and also when the ball found has no
// rigidbody.
engine::Rigidbody2D* FindBall(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.scenes().activeScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->roots())
        if (root->tag() == "Ball" && !root->IsDestroying()) return root->GetComponent<engine::Rigidbody2D>();
    return nullptr;
}

// Only services the scene made when it started: asking for a lazy one would make it now.
template <class T>
T* SceneService(engine::Runtime& runtime) {
    // Null without an active container or when it cannot supply the service; callers must check.
    engine::DiContainer* container = runtime.scenes().activeContainer();
    return container ? container->TryResolve<T>() : nullptr;
}

}  // namespace

LevelReplayProbe::LevelReplayProbe(engine::Runtime& runtime, const LevelSession& session)
    : runtime_(runtime), session_(session) {}

std::vector<engine::ReplayProbe::Sum> LevelReplayProbe::Sample() {
    engine::Checksum ball;
    if (engine::Rigidbody2D* body = FindBall(runtime_)) {
        const engine::Vector2 at = body->position(), v = body->velocity();
        ball.Add(at.x).Add(at.y).Add(v.x).Add(v.y).Add(body->rotation()).Add(body->angularVelocity());
    } else {
        // A marker of its own keeps a missing ball distinct from a ball at rest at the origin.
        ball.Add(std::string_view("no ball"));
    }

    engine::Checksum level;
    // The session's level and the global one are both added, so a run where only one of them
    // changed still shows.
    level.Add(session_.level()).Add(GameStatic::CUR_LEVEL).Add(session_.LevelSeconds());
    const LevelSession::Outcome& o = session_.outcome();
    level.Add(o.ended).Add(o.won).Add(o.level).Add(o.stars).Add(o.coins).Add(o.levelSeconds);
    // A missing service adds nothing, instead of adding zeros that could pass for real values.
    if (auto* controller = SceneService<GameController>(runtime_)) {
        const engine::Vector3 post = controller->posCheckPoint();
        level.Add(controller->isStartGame()).Add(controller->IsCheckPoint()).Add(controller->IsRevived());
        level.Add(post.x).Add(post.y);
    }
    if (auto* hearts = SceneService<UserHeartInGame>(runtime_))
        level.Add(hearts->Blood).Add(hearts->HeartBonus);
    if (auto* coins = SceneService<UserCoinInGame>(runtime_))
        level.Add(coins->CoinCollect).Add(coins->GoldCollect);

    engine::Checksum profile;
    // Keys count as well as values, and so does any stored setting, even one unrelated to the
    // level.
    for (const auto& [key, value] : PlayerPrefsHelper::Store().Entries()) profile.Add(key).Add(value);

    return {{"ball", ball.value()}, {"level", level.value()}, {"profile", profile.value()}};
}

std::string LevelReplayProbe::Describe() {
    // One buffer serves both texts, so the ball's part is copied out before the second is written.
    char text[256];
    std::string ball = "no ball";
    if (engine::Rigidbody2D* body = FindBall(runtime_)) {
        const engine::Vector2 at = body->position(), v = body->velocity();
        // Rounding can hide a difference the checksum catches: x at 1.0001 and at 1.0002 both
        // print as 1.000.
        std::snprintf(text, sizeof text, "the ball at (%.3f, %.3f) moving (%.3f, %.3f)", at.x, at.y, v.x,
                      v.y);
        ball = text;
    }
    // Minus one means the service is absent, where zero would be a real count.
    int blood = -1, coins = -1;
    if (auto* hearts = SceneService<UserHeartInGame>(runtime_)) blood = hearts->Blood;
    if (auto* c = SceneService<UserCoinInGame>(runtime_)) coins = c->CoinCollect;
    std::snprintf(text, sizeof text, "level %d at %.2f s, blood %d, coins %d, hearts %d; %zu stored values",
                  session_.level(), session_.LevelSeconds(), blood, coins, GameStatic::HEART.Get(),
                  PlayerPrefsHelper::Store().Size());
    return ball + "; " + text;
}

}  // namespace game
