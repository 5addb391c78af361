#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class CanvasGroup;
class InputSystem;
}  // namespace engine

namespace game {

class MobileInputController;

// What the player steers with: a finger (or the mouse) on the screen, the keyboard, or a gamepad.
enum class InputDevice { Touch, Keys, Pad };

// Shows the on-screen buttons while the player plays by touch and hides them once a key or a pad
// button is used; the next touch (or press of the mouse) brings them back. Hidden buttons still take
// presses, so a touch on one both shows it and holds it. Each tutorial hint has a picture for each
// device, and the one for the device in use is shown. It sits on a transparent layer behind the
// controls that catches touches anywhere else on the screen.
class ControlsForDevice : public engine::Component, public engine::IPointerDownHandler {
  public:
    struct Variants {
        engine::ObjectHandle touch, keys, pad;
    };

    // A desktop starts on the keyboard: nothing covers the level until the screen is touched.
    InputDevice device = InputDevice::Keys;
    engine::Handle<engine::CanvasGroup> controls;
    std::vector<MobileInputController*> buttons;
    std::vector<Variants> hints;

    engine::UiEvent<InputDevice> onDeviceChanged;

    void Use(InputDevice used);
    bool controlsShown() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& data) override;

  private:
    void Apply();

    engine::InputSystem* inputSystem_ = nullptr;
    int controlListener_ = -1;
    std::vector<std::pair<engine::Handle<MobileInputController>, int>> pointerListeners_;
};

}  // namespace game
