/*
 * Launches a spear from its place under a parent, lets it fly free of that parent and brings it
 * back for the next throw. SetUp moves it up one level in the hierarchy, so ResetSpear has to come
 * before each new SetUp, or startPosi would be measured from the wrong parent. Launching and
 * hiding share the same timers, and a new request cancels the pending one.
 */
#include "game/boss/weapons/SpearController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/MoveAngleController.h"

namespace game {

void SpearController::Awake() {
    moveController = gameObject().GetComponent<MoveAngleController>();
    _collider2D = gameObject().GetComponent<engine::Collider2D>();
    startPosi = transform().localPosition();
    home_ = transform().parent();
    // Moved by its transform with no velocity, the body would doze off and miss a ball at rest.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetSleepingAllowed(false);
}

void SpearController::SetUp(engine::Vector3 direction, float speed) {
    // startPosi is local, so it is applied while the spear still hangs on its parent.
    transform().SetLocalPosition(startPosi);
    if (moveController) {
        moveController->Setup(direction, speed);
        moveController->StartMove(true);
    }
    if (engine::Transform* parent = transform().parent()) transform().SetParent(parent->parent(), true);
}

void SpearController::SetUp(engine::Vector3 startPosi_, engine::Vector3 direction, float speed) {
    // Replaces the stored place for good: later launches and Retire use it too.
    startPosi = startPosi_;
    SetUp(direction, speed);
}

// Leaves the position to the next SetUp or to Retire. A null `to` keeps the current parent and
// home_.
void SpearController::ResetSpear(engine::Transform* to) {
    if (to) {
        transform().SetParent(to, true);
        home_ = to;
    }
    if (moveController) moveController->EndMove();
    // Undoes OnTriggerExit2D, which turns the collider off when the spear sticks.
    if (_collider2D) _collider2D->SetEnabled(true);
}

void SpearController::HideAfter(float seconds) {
    // One cycle at a time: an earlier throw's timer must not hide this one.
    StopTimers();
    After(seconds, engine::TimeKind::Game, [this] { gameObject().SetActive(false); });
}

void SpearController::LaunchAfter(float delay, float speed, float showFor) {
    StopTimers();
    After(delay, engine::TimeKind::Game, [this, speed, showFor] {
        gameObject().SetActive(true);
        ResetSpear(home_);
        SetUp({0, 0, 0}, speed);
        HideAfter(showFor);
    });
}

bool SpearController::IsFlying() const {
    return moveController && moveController->isMoving && gameObject().activeInHierarchy();
}

void SpearController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Terrain")) return;
    if (_collider2D) _collider2D->SetEnabled(false);
    if (moveController) moveController->EndMove();
}

void SpearController::Retire() {
    StopTimers();
    // Back under home_ first, since startPosi is local to it.
    ResetSpear(home_);
    if (home_) transform().SetLocalPosition(startPosi);
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

}  // namespace game
