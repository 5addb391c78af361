/*
 * Holds one line of UTF-8 text, edits it and keeps the shown widgets in step. Incoming text passes
 * one filter, and all edits but the silent setter end in one step that refreshes the display and
 * reports a real change. Typed edits need the focus, which a click requests from the event system.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t& codePoint) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t n;
    char32_t cp;
    if (c < 0x80) {
        codePoint = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is malformed, so a character split over two
    // Append calls is lost.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not text.
    static constexpr char32_t MIN_FOR_LENGTH[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the two-byte minimum of 0x80, and is refused.
    if (cp < MIN_FOR_LENGTH[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return n;
}

}  // namespace

std::string InputField::Clean(std::string_view utf8, std::size_t room) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        std::size_t n = SequenceLength(utf8, i, cp);
        if (n == 0) {
            // Skipping a single byte lets reading resume at the next good character: C3 41 still
            // yields the A.
            ++i;
            continue;
        }
        bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
        if (!control) {
            if (count >= room) break;
            out.append(utf8.substr(i, n));
            ++count;
        }
        i += n;
    }
    return out;
}

bool InputField::IsInteractable() const {
    return interactable && ResolveGroups(gameObject()).interactable;
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    std::size_t room = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : std::string::npos;
    text_ = Clean(value, room);
    Show();
}

void InputField::SetText(std::string_view value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    Changed(std::move(before));
}

void InputField::Append(std::string_view utf8) {
    if (!focused_) return;
    std::size_t room = std::string::npos;
    if (characterLimit > 0) {
        std::size_t used = Utf8Length(text_);
        std::size_t limit = static_cast<std::size_t>(characterLimit);
        // The limit may have been lowered below the current length; a plain subtraction would then
        // wrap to a huge room.
        room = used >= limit ? 0 : limit - used;
    }
    std::string before = text_;
    text_ += Clean(utf8, room);
    Changed(std::move(before));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string before = text_;
    // Walks back over continuation bytes to the lead byte, so a whole character is removed.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
    Changed(std::move(before));
}

void InputField::Submit() {
    if (!focused_) return;
    std::string value = text_;
    // Focus ends before the listeners run, so one that calls Deactivate does not raise onEndEdit a
    // second time. The copy gives both events the same value even if a listener changes the text.
    focused_ = false;
    onSubmit.Invoke(value);
    onEndEdit.Invoke(value);
}

void InputField::Activate() {
    if (IsInteractable() && isActiveAndEnabled()) focused_ = true;
}

void InputField::Deactivate() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (data.eventSystem && IsInteractable()) data.eventSystem->SetFocus(this);
}

void InputField::OnDisable() {
    Deactivate();
}

void InputField::LateUpdate() {
    // A group above can switch off interaction while the field has the focus, so this is checked
    // on each update.
    if (focused_ && !IsInteractable()) Deactivate();
    // Repeating this picks up a text component or placeholder assigned since the last edit.
    Show();
}

void InputField::Changed(std::string before) {
    Show();
    // Setting the same text, or typing when the limit is reached, leaves the text equal and raises
    // nothing.
    if (before != text_) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine
