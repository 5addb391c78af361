/*
 * Switches the part's own collider on at each enable and off at the first trigger or collision
 * with the ball.
 */
#include "game/boss/weapons/DisableColliderAfterDame.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace game {

void DisableColliderAfterDame::OnEnable() {
    if (auto* own = gameObject().GetComponent<engine::Collider2D>()) own->SetEnabled(true);
}

void DisableColliderAfterDame::OnTriggerEnter2D(engine::Collider2D& other) {
    Disarm(other.gameObject());
}

void DisableColliderAfterDame::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Disarm(collision.collider->gameObject());
}

void DisableColliderAfterDame::Disarm(engine::GameObject& other) {
    // Touches by anything not tagged Ball leave the collider on, still armed for the ball.
    if (!other.CompareTag("Ball")) return;
    if (auto* own = gameObject().GetComponent<engine::Collider2D>()) own->SetEnabled(false);
}

}  // namespace game
