#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class ComponentRegistry;
class InputSystem;
class SignalBus;
class UiEventSystem;
}  // namespace engine

namespace game {

class InputController;

// One on-screen control. It is held while a finger (or the pressed mouse) is on it, or while a key or
// pad button mapped to it is down; while held, its direction or jump is written into the shared
// input, and each time it becomes held it announces the press once. A finger that slides from one
// button onto the next lets go of the first before it takes the second.
class MobileInputController : public engine::Component,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
  public:
    enum class MobileButton { Left = 0, Right = 1, Jump = 2, Skip = 3, Return = 4 };

    // The id the keyboard and the pad hold a control with, beside pointer ids.
    static constexpr int KEYS_SOURCE = -1000;

    MobileButton mobileType = MobileButton::Left;
    bool isPausedGame = false;
    engine::SignalBus* signalBus = nullptr;
    InputController* input = nullptr;

    // Told whenever the control becomes held (true) or let go (false), for its look.
    engine::UiEvent<bool> onHeldChanged;
    // Told whenever a finger or the mouse (not a key or a pad) takes hold of the control.
    engine::UiEvent<> onPointerUse;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnApplicationPause(bool paused);

    bool held() const { return !holders_.empty(); }

  private:
    void Hold(int source);
    void Let(int source);
    void LetAll();
    void Select();
    void Deselect();
    void PressDeveloperButton();
    engine::UiEventSystem* Events() const;

    std::vector<int> holders_;
    engine::InputSystem* inputSystem_ = nullptr;
    int controlListener_ = -1;
    int pauseListener_ = -1;
};

// Whether a finger could press the control now: the topmost widget at its centre is the control or a
// part of it. Keys and pads only press what a finger could, so a popup over the controls stops them
// all alike. Without a widget layer (or a rectangle) everything counts as reachable.
bool IsReachable(const engine::Component& control);

}  // namespace game
