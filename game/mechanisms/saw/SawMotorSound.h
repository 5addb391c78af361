#pragma once

#include <memory>

#include "engine/core/ObjectHandle.h"

namespace game {

struct AudioClip;
class SoundController;
class SoundManager;
struct SignalChangeSetting;

// The looping motor of a saw that is on screen. It holds at most one player, by weak handle, and
// gives it back when the saw leaves the screen, when sound effects are turned off, and when the saw
// is switched off or destroyed (no "invisible" notice comes then, so the owner must call Release).
class SawMotorSound {
  public:
    bool isRender = false;

    // The saw came on screen or left it.
    void SetVisible(bool visible, SoundManager* soundManager, const std::shared_ptr<AudioClip>& clip);
    // SOUND off stops the loop; SOUND on starts it again only while on screen.
    void OnChangeSetting(const SignalChangeSetting& signal, SoundManager* soundManager,
                         const std::shared_ptr<AudioClip>& clip);
    void Release();
    // The player still playing this saw's loop, or null.
    SoundController* player() const;

  private:
    void Play(SoundManager* soundManager, const std::shared_ptr<AudioClip>& clip);

    engine::Handle<SoundController> player_;
    std::shared_ptr<AudioClip> clip_;
};

}  // namespace game
