#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CameraConfiner2D;
class ComponentRegistry;
class Scene;
class SignalBus;
class VirtualCamera;
}  // namespace engine

namespace game {

class SettingsFile;
struct MotionComfort;
struct BallRevived;
struct SignalShakeCamera;

// On the follow camera: owns the view size. It zooms out and back in on request (telling the scene
// with ZoomCameraSignal before each zoom), shakes the view for impacts, and zooms back in when the
// ball revives, cutting the view back to it. Sizes are orthographic sizes, half the view height in
// world units.
class CMvCamController : public engine::Component {
  public:
    struct Setting {
        float speedZoom = 1;  // a zoom lasts MIN_TIME_ZONE / speedZoom seconds
    };

    static constexpr float MIN_TIME_ZONE = 2.0f;
    static constexpr float DEFAUT_HEIGHT = 1080;
    static constexpr float DEFAUT_WIDTH = 1920;

    static void Register(engine::ComponentRegistry& registry);
    // Reads cameraSetting.settingMove of the game settings file; a speed of 0 or less is refused.
    static void ReadSetting(SettingsFile& file, Setting& out);
    // The follow camera of a scene, for level parts built apart from the camera rig.
    static CMvCamController* FindIn(engine::Scene& scene);
    static engine::Handle<CMvCamController> HandleIn(engine::Scene& scene);

    engine::VirtualCamera* virtualCamera = nullptr;
    float currentSize = 0;
    Setting setting;
    float timeZoom = 0;
    engine::CameraConfiner2D* confiner = nullptr;
    engine::SignalBus* signalBus = nullptr;
    // The player's shake step; none shakes in full.
    const MotionComfort* comfort = nullptr;

    float defautSize() const { return defautSize_; }

    void ZoomOut(float targetOut);
    void ZoomIn();
    float OrthographicSize() const { return currentSize; }
    void SetOrthographicSize(float size);

    // View widths in world units for the current size: on this screen, and on the 1920x1080 one.
    float GetWidth() const { return WidthOf(currentSize); }
    float StartWidth() const { return WidthOf(currentSize); }
    engine::Vector2 GetScreenWidthHeightCamera() const { return {WidthOf(currentSize), currentSize * 2}; }
    float DefautWidth() const { return currentSize * 2 / DEFAUT_HEIGHT * DEFAUT_WIDTH; }
    // (this screen's aspect, the reference aspect)
    std::pair<float, float> ScaleSizeWithDeFault() const;
    // W(s) = s x 2 / screen height x screen width.
    float WidthOf(float size) const;
    engine::Vector2 ScreenSize() const;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnShake(const SignalShakeCamera& signal);
    void OnBallRevived();
    // The requested shake times the player's step, every frame: a change of step applies at once.
    void ApplyShake();

    float defautSize_ = 0;
    engine::TweenHandle zoomTween_;
    bool subscribed_ = false;
    bool cutToTarget_ = false;
    float shakeIntensity_ = 0;  // as requested, before the player's step
};

}  // namespace game
