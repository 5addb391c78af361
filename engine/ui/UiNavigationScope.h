#pragma once

#include "engine/core/Component.h"

namespace engine {

class Button;

// Marks a screen or popup whose buttons the keyboard and the pad can walk. Only the topmost open
// scope takes the focus (the highest canvas, then the one opened last), so an open popup keeps the
// focus from the screen under it. A screen without a scope (the level's HUD) is never focused.
class UiNavigationScope : public Component {
  public:
    // Focused first when the scope takes the focus; null: the first button in reading order.
    Button* firstSelected = nullptr;

    long long openSerial() const { return openSerial_; }
    // The button focused when the scope last lost the focus, given back when it is on top again.
    Handle<Component> lastFocused;

    void OnEnable() override;

  private:
    long long openSerial_ = 0;
};

}  // namespace engine
