/*
 * Turns a pointer click into a sound followed by the button's action. When no SoundManager can be
 * resolved the pointer stays null, and the action still runs without the sound.
 */
#include "game/sound/SoundClickButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "game/sound/SoundManager.h"

namespace game {

void SoundClickButton::Register(engine::ComponentRegistry& registry) {
    registry.Register<SoundClickButton>("SoundClickButton");
}

void SoundClickButton::Inject(engine::DiContainer& container) {
    soundManager = container.TryResolve<SoundManager>();
}

void SoundClickButton::OnPointerClick() {
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().Click, 1.0f, false);
    OnButtonClick();
}

}  // namespace game
