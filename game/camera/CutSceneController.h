#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class SignalBus;
class VirtualCamera;
}  // namespace engine

namespace game {

class BallMovement;
class BallRelativePosition;
class CMvCamController;
class MainCamera;
struct CutScene;

// A place in a level that a switch shows when it is worked from afar: the controller's first child
// is a virtual camera put there (a map's end-camera marker). The cut scene freezes the ball, lets
// the view travel there, linger `timeDelay` seconds and come back; each controller plays once.
class CutSceneController : public engine::Component {
  public:
    struct Setting {
        float timeDelay = 1;  // seconds the view stays at the place
        float timeReset = 0;  // seconds after the return before the end camera is off again; 0 or less
                              // switches the controller off at once
    };

    static void Register(engine::ComponentRegistry& registry);

    CMvCamController* mvCam = nullptr;
    engine::GameObject* end = nullptr;
    bool isCutScene = false;
    MainCamera* mainCamera = nullptr;
    Setting setting;
    engine::SignalBus* signalBus = nullptr;
    BallMovement* ballMovement = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    engine::VirtualCamera* endCamera = nullptr;
    float halfPastEndCamera = 0;

    // True when the ball is farther from the place than half the end camera's view width.
    bool BallOutEndCamera();
    void CutSceneEvent();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

  private:
    // A switch may ask before this controller's first frame: it sets itself up then.
    bool SetUp();
    void OnCutScene(const CutScene& signal);
    void SwitchEndOff();

    engine::DiContainer* container_ = nullptr;
    bool setUp_ = false;
    bool playing_ = false;  // between its own start and the trip's end
    bool subscribed_ = false;
};

}  // namespace game
