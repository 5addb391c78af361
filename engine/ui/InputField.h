#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class Graphic;

// A one-line text box. A click gives it the focus; typed text then arrives through the event
// system. Input is UTF-8: malformed sequences and control characters are dropped, and the limit
// counts characters, never cutting one in half.
class InputField : public Component, public IPointerClickHandler {
public:
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Text* textComponent = nullptr;   // shows the text
    Graphic* placeholder = nullptr;  // shown while the text is empty

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onSubmit;   // Enter
    UiEvent<const std::string&> onEndEdit;  // the focus went away, by Enter or otherwise

    const std::string& text() const { return text_; }
    // Cut to the limit and cleaned like typed text; listeners hear of a real change.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool isFocused() const { return focused_; }
    bool IsInteractable() const;

    // Editing, as driven by the event system.
    void Append(std::string_view utf8);
    void Backspace();
    void Submit();
    void Activate();
    void Deactivate();

    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::string Clean(std::string_view utf8, std::size_t room) const;
    void Changed(std::string before);
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
