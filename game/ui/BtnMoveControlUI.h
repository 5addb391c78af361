#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class ComponentRegistry;
class InputSystem;
}  // namespace engine

namespace game {

class MobileInputController;

// The look of an on-screen control: dim while idle, bright (its picture pressed in) while held. Beside
// a MobileInputController it follows that control's hold, so a key or pad button lights the same
// button a finger would; on its own it follows the pointer.
class BtnMoveControlUI : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
  public:
    static constexpr float PRESSED_SCALE = 0.9f;

    engine::Handle<engine::Image> targetImg;
    engine::Color normalColor{1, 1, 1, 150.0f / 255.0f};
    engine::Color selectedColor{1, 1, 1, 1};
    engine::Handle<engine::Image> buttonImage;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnApplicationPause(bool paused);

    bool shownSelected() const { return selected_; }

  private:
    void Show(bool selected);

    MobileInputController* control_ = nullptr;
    int heldListener_ = -1;
    engine::InputSystem* inputSystem_ = nullptr;
    int pauseListener_ = -1;
    bool selected_ = false;
};

}  // namespace game
