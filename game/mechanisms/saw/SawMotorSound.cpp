/*
 * Keeps one looping motor sound in step with visibility and the sound setting. Every start and
 * stop first asks player() whether the remembered player is still ours, as players are pooled and
 * may have gone to another sound.
 */
#include "game/mechanisms/saw/SawMotorSound.h"

#include "engine/core/GameObject.h"
#include "game/core/GameSignals.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"

namespace game {

SoundController* SawMotorSound::player() const {
    SoundController* p = player_.Get();
    // A pooled player that was given back and lent out again plays someone else's sound.
    if (!p || !p->gameObject().activeSelf() || p->clip() != clip_) return nullptr;
    return p;
}

void SawMotorSound::Play(SoundManager* soundManager, const std::shared_ptr<AudioClip>& clip) {
    // A loop already playing is left alone, so repeated notices do not stack sounds.
    if (player() || !soundManager || !clip) return;
    SoundController* p = soundManager->PlayEffectControl(clip, 1, true);
    if (!p) return;
    player_ = engine::Handle<SoundController>(p, p->gameObject().Life());
    clip_ = clip;
}

void SawMotorSound::Release() {
    // A player since lent to someone else comes back as null here and is not stopped.
    if (SoundController* p = player()) p->StopSound();
    player_.Reset();
    clip_.reset();
}

void SawMotorSound::SetVisible(bool visible, SoundManager* soundManager,
                               const std::shared_ptr<AudioClip>& clip) {
    // Recorded even if nothing can play now, so a later SOUND on can start the loop.
    isRender = visible;
    if (visible) {
        Play(soundManager, clip);
    } else {
        Release();
    }
}

void SawMotorSound::OnChangeSetting(const SignalChangeSetting& signal, SoundManager* soundManager,
                                    const std::shared_ptr<AudioClip>& clip) {
    if (signal.type != SettingType::SOUND) return;
    if (!signal.isOn) {
        Release();
    } else if (isRender) {
        Play(soundManager, clip);
    }
}

}  // namespace game
