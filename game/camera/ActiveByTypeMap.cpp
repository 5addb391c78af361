/*
 * Makes its choice once, at start; with no current map type set the object is hidden, just as on a
 * mismatch.
 */
#include "game/camera/ActiveByTypeMap.h"

#include "engine/core/GameObject.h"

namespace game {

void ActiveByTypeMap::Start() {
    if (GameStatic::CURRENT_TYPE_MAP && *GameStatic::CURRENT_TYPE_MAP == typeMapActive) {
        gameObject().SetActive(true);
        for (auto& child : gameObject().children()) child->SetActive(true);
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
