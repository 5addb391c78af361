/*
 * Picks out an object's level text by tag, so a template may name and nest it freely.
 */
#include "game/level/LevelText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

engine::Text* FindLevelText(engine::GameObject& object) {
    for (engine::Text* text : object.GetComponentsInChildren<engine::Text>(true))
        if (&text->gameObject() != &object && text->gameObject().CompareTag("txtLevel")) return text;
    return nullptr;
}

}  // namespace game
