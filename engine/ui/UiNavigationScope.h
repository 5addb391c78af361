#pragma once

#include <functional>
#include <vector>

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

    // The order the buttons are walked in, when the screen has its own (a scrolling map's levels):
    // listed buttons come first, in this order, even while scrolled out of view (the screen
    // scrolls to the focus); the rest follow in reading order. Empty: reading order alone.
    std::function<std::vector<Button*>()> walkOrder;

    long long openSerial() const { return openSerial_; }
    // The button focused when the scope last lost the focus, given back when it is on top again.
    Handle<Component> lastFocused;

    void OnEnable() override;

  private:
    long long openSerial_ = 0;
};

}  // namespace engine
