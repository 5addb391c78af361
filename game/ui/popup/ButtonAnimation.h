#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A pressed button grows by `zoomScale` and shrinks back on release. Hidden or disabled while held,
// it returns to its resting scale, so it never stays enlarged.
class ButtonAnimation : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  public:
    engine::Vector2 zoomScale{0.1f, 0.1f};

    static void Register(engine::ComponentRegistry& registry);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDisable() override;

    bool isZoomed() const { return zoomed_; }

  private:
    void Restore();
    bool zoomed_ = false;
};

}  // namespace game
