#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Lifecycle.h"

namespace engine {
class Button;
class DiContainer;
class GameObject;
class Image;
class Runtime;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SoundManager;
class SponsorBreakAds;
struct AudioClip;

// The sponsor break on screen, above everything: the ball's little show under a spotlight, a countdown
// ring with the seconds left, then "Reward earned!" and Skip. It follows the service's clip each frame;
// the backdrop takes every press while the clip is up, and a jingle plays as it opens.
class SponsorBreakView : public engine::Component {
  public:
    static constexpr int SORTING_ORDER = 1000;
    static constexpr const char* JINGLE = "SponsorBreak";

    SponsorBreakAds* ads = nullptr;
    SoundManager* soundManager = nullptr;
    engine::GameObject* clip = nullptr;
    engine::Image* ring = nullptr;
    engine::Text* countdown = nullptr;
    engine::Text* caption = nullptr;
    engine::Transform* ball = nullptr;
    engine::Transform* star = nullptr;
    engine::Button* btnSkip = nullptr;

    // Builds the view in the objects that outlive scenes.
    static SponsorBreakView& Build(engine::Runtime& runtime, engine::DiContainer& project);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Follow();
    bool wasShowing_ = false;
    int skipListener_ = -1;
    std::shared_ptr<AudioClip> jingle_;
};

// Makes the sponsor break's view when the application starts.
class SponsorBreakStage : public engine::IInitializable {
  public:
    explicit SponsorBreakStage(engine::DiContainer& container) : container_(container) {}
    void Initialize() override;

  private:
    engine::DiContainer& container_;
};

}  // namespace game
