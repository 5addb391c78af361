#pragma once

#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class Component;
class InputState;
class UiNavigationScope;
class UiSystem;

enum class UiMove { Left, Right, Up, Down };

// Keyboard and pad focus over the buttons of the topmost UiNavigationScope. The focus shows only
// once a navigation key is used (a pointer press hides it again). Left and right (arrows, the pad's
// d-pad or stick) step back and forth along the reading order, wrapping round, so every button can
// be reached with them alone; up and down move to the nearest button that way, or on along the
// reading order when none lies that way. Enter, Space or the pad's A press the focused button. Back (Escape, the pad's B) is the game's to route, to the top popup first.
class UiNavigation {
  public:
    explicit UiNavigation(UiSystem& ui) : ui_(ui) {}
    UiNavigation(const UiNavigation&) = delete;
    UiNavigation& operator=(const UiNavigation&) = delete;

    Color frameColor{1.0f, 0.84f, 0.2f, 1};
    float frameWidth = 8;  // screen pixels, drawn outside the button

    // Reads this frame's presses; nothing happens while a text field has the focus.
    void Update(const InputState& keys);

    // The first move only shows the focus where it is (or on the scope's first button).
    void Move(UiMove move);
    // Presses the focused button as a click would; false when nothing visible was focused.
    bool Submit();
    void HideFocus();
    // Focuses a button of the top scope and shows the focus; false when it cannot take it.
    bool SetFocus(Button* button);

    // The focused button while the focus shows, else null.
    Button* focused();
    bool focusVisible() const { return visible_; }
    UiNavigationScope* TopScope() const;

    struct Candidate {
        Button* button;
        UiRect screen;
    };
    // The buttons of the top scope that can be pressed now, in reading order.
    std::vector<Candidate> Candidates() const;
    // Adds the frame around the focused button, above everything else.
    void AppendFocusFrame(UiDrawList& list);

  private:
    // Keeps the focus on a pressable button of the top scope, moving it when the scope changed.
    Button* Resolve(const std::vector<Candidate>& candidates);
    void Focus(Button* button);

    UiSystem& ui_;
    bool visible_ = false;
    Handle<Component> focus_;
    Handle<Component> scope_;
};

}  // namespace engine
