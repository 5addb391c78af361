#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/popup/Popup.h"

namespace engine {
class CanvasGroup;
class Scene;
class SceneLoad;
}  // namespace engine

namespace game {

// A loading screen that outlives the scene that opened it: it covers the screen, loads the next scene
// in the background, holds it back until the screen has been up for `animateTime` + `fadeTime` of real
// time, lets it in, then fades out over the new scene and removes itself. It cannot be closed and takes
// every input while it lives. It answers only the arrival of its own scene, once; a scene that cannot
// be loaded is logged and the screen fades out over the old scene, which stays usable.
class LoadingScene : public Popup {
  public:
    engine::CanvasGroup* canvasGroup = nullptr;
    float animateTime = 1;
    float fadeTime = 0.5f;
    double startTime = 0;
    std::string nextScene;
    std::shared_ptr<engine::SceneLoad> asyncLoad;
    bool isLoading = false;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Starts the transfer; false (and the screen fading out) when `nextScene` is not a scene.
    bool LoadScene(const std::string& currentScene, const std::string& nextScene);
    void FadeCanvas(float start, float end, float time, std::function<void()> onComplete);

    // Loading screens alive now, in any scene: while there is one, no transfer starts and the back key
    // is theirs.
    static int LiveCount() { return live_; }
    // The screen has let its scene in (or given up) and is on its way out.
    bool IsLeaving() const { return leaving_; }

  protected:
    virtual engine::Routine BeforeLoading();
    virtual engine::Routine MainLoading();
    // Starts the background load of `nextScene`; false when there is no such scene.
    bool StartAsyncLoad();
    // The speed that plays a one-second state in `animateTime`; a zero time shows the last pose.
    float AnimationSpeed() const { return animateTime > 0 ? 1.0f / animateTime : 1.0f; }
    float AnimationStart() const { return animateTime > 0 ? 0.0f : 1.0f; }

  private:
    engine::Routine Loading();
    void OnSceneLoaded(engine::Scene& scene);
    void FadeOutAndLeave();

    engine::TweenHandle fade_;
    bool failed_ = false;
    bool leaving_ = false;
    bool registered_ = false;
    inline static int live_ = 0;
};

}  // namespace game
